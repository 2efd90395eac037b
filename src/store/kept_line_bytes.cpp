/*
 * Builds a map from the read form of each non-ASCII line of a record's stored text to that line's
 * trimmed OEM bytes. Encode then returns those bytes for a line written back unchanged, and
 * converts any other line with Utf8ToOemText.
 */
#include "store/kept_line_bytes.h"

#include "foundation/label_filter.h"
#include "foundation/measurement_text.h"
#include "platform/codepage/code_pages.h"
#include "store/text_bytes.h"

namespace valmor::store {
namespace {

// A line counts as a formula when its first character after TrimText is '=' or '?'; an empty or
// blank line never does.
bool IsFormula(std::string_view bytes) {
  bytes = TrimText(bytes);
  return !bytes.empty() && (bytes.front() == '=' || bytes.front() == '?');
}

}  // namespace

KeptLineBytes::KeptLineBytes(std::string_view stored) {
  // ASCII lines read as they are stored: nothing to keep.
  if (codepage::IsAscii(stored)) return;
  const LabelFilter off;
  size_t start = 0;
  while (start < stored.size()) {
    size_t end = stored.find('\n', start);
    if (end == std::string_view::npos) end = stored.size();
    std::string_view bytes = stored.substr(start, end - start);
    start = end + 1;
    if (codepage::IsAscii(bytes)) continue;
    // A formula line's value stands behind its 66 bytes.
    if (IsFormula(bytes)) bytes = bytes.substr(0, kMeasurementLineLength);
    bytes = TrimText(bytes);
    const MeasurementText read = QuantityFromText(OemTextToUtf8(bytes), off, nullptr, true, true);
    // A line that the reader splits into several lines, or drops, gets no entry, so Encode
    // converts it afresh.
    if (read.lines.size() != 1) continue;
    bytesByLine_.emplace(read.lines.front().text, std::string(bytes));
  }
}

std::string KeptLineBytes::Encode(std::string_view line) const {
  if (!bytesByLine_.empty()) {
    if (const auto kept = bytesByLine_.find(std::string(line)); kept != bytesByLine_.end())
      return kept->second;
  }
  return Utf8ToOemText(line);
}

}  // namespace valmor::store
