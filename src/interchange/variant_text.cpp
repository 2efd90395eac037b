/*
 * Writes and reads the block format of the exchange file. AppendVariantBlock emits one
 * marker-framed block in Windows-1252 with CR LF line ends. TVariantTextReader walks a byte view
 * line by line, converts each field back to UTF-8 and counts lines so that problems can name where
 * they are.
 */
#include "interchange/variant_text.h"

#include "foundation/formatting.h"
#include "platform/codepage/code_pages.h"

namespace valmor::interchange {

namespace {

void AppendLine(std::string& file, std::string_view utf8) {
  codepage::AppendUtf8AsAnsi(file, utf8);
  file += "\r\n";
}

}  // namespace

void AppendVariantBlock(std::string& file, std::string_view displayCode, double euroPrice,
                        const std::vector<std::string>& lines) {
  AppendLine(file, kBlockStart);
  AppendLine(file, displayCode);
  AppendLine(file, FormatPlainNumber(euroPrice, 2));
  for (const std::string& line : lines) AppendLine(file, line);
  AppendLine(file, kBlockEnd);
  // The extra CR LF leaves the empty line that separates blocks.
  file += "\r\n";
}

bool TVariantTextReader::ReadLine(std::string_view& line) {
  if (at_ >= bytes_.size()) return false;
  const size_t end = bytes_.find('\n', at_);
  const size_t stop = end == std::string_view::npos ? bytes_.size() : end;
  line = bytes_.substr(at_, stop - at_);
  // Only one trailing CR is dropped, so both CR LF and bare LF line ends are accepted.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // A file that ends with a line end yields no extra empty line, because at_ then equals the size
  // and the next call returns false.
  at_ = end == std::string_view::npos ? bytes_.size() : end + 1;
  ++lineNumber_;
  return true;
}

TVariantRead TVariantTextReader::Next(TVariantBlock& block) {
  block = TVariantBlock{};
  std::string_view line;
  // Lines before the start marker are skipped here, including the rest of a block that was cut
  // short by a too long line.
  do {
    if (!ReadLine(line)) return TVariantRead::kEnd;
  } while (line != kBlockStart);
  if (!ReadLine(line)) return TVariantRead::kEnd;
  block.code = codepage::AnsiToUtf8(line);
  block.codeLine = lineNumber_;
  if (!ReadLine(line)) {
    missingPriceLine_ = lineNumber_ + 1;
    return TVariantRead::kMissingPrice;
  }
  block.priceText = codepage::AnsiToUtf8(line);
  // A missing end marker is not an error: the block ends at the end of the file and is still
  // returned as kBlock.
  while (ReadLine(line) && line != kBlockEnd) {
    // The length is measured on the raw code-page bytes, before conversion to UTF-8.
    if (line.size() > kMaxExchangeLine) {
      block.tooLongLine = lineNumber_;
      break;
    }
    block.lines.push_back(codepage::AnsiToUtf8(line));
  }
  return TVariantRead::kBlock;
}

}  // namespace valmor::interchange
