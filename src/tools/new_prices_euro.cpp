/*
 * Rewrites the new-prices list line by line. Each line holding both '#' and ';' is parsed as one
 * entry and, when that yields an entry, written again with its price put through ToCurrency. Every
 * other non-empty line is kept unchanged. ConvertNewPricesFile reads the whole file, converts it
 * and writes the result back atomically.
 */
#include "tools/new_prices_euro.h"

#include "foundation/formatting.h"
#include "platform/files/file_ops.h"
#include "store/backup_files.h"
#include "store/new_prices.h"

namespace valmor::tools {

std::string NewPricesInEuro(std::string_view bytes) {
  std::string converted;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A last line without '\n' gives npos here, which empties `bytes` and ends the loop after that
    // line.
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('#') != std::string_view::npos && line.find(';') != std::string_view::npos) {
      store::TNewPrices one;
      one.Parse(line);
      if (const auto entry = one.Entry(0)) {
        converted += store::NewPriceLine(entry->number, entry->code,
                                         ToCurrency(false, true, entry->price));
        converted += "\r\n";
        continue;
      }
    }
    // Empty lines are dropped, and every line that is kept ends in "\r\n", whatever ending it had
    // before.
    if (!line.empty()) converted.append(line).append("\r\n");
  }
  return converted;
}

bool ConvertNewPricesFile(const std::filesystem::path& file) {
  const auto found = files::FindExisting(file);
  // A missing list leaves nothing to convert, so it counts as success.
  if (!found) return true;
  const auto bytes = files::ReadWholeFile(*found);
  return bytes && !store::FailureInjection::Step() &&
         files::WriteFileAtomically(*found, NewPricesInEuro(*bytes));
}

}  // namespace valmor::tools
