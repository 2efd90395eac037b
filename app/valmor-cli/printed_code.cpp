/*
 * Converts codes from the tables' single-byte encoding to UTF-8 for printing. For a block of
 * tab-separated lines, only the chosen field of each line is converted, and everything else is
 * copied byte for byte.
 */
#include "printed_code.h"

#include "platform/codepage/code_pages.h"

namespace valmor::cli {

std::string PrintedCode(std::string_view code) { return codepage::AnsiToUtf8(code); }

void ConvertCodeColumn(std::string& lines, int column) {
  // A block of pure ASCII would come out identical, so it is left as is without being copied.
  if (codepage::IsAscii(lines)) return;
  std::string out;
  // Extra room for converted bytes that grow to several bytes in UTF-8.
  out.reserve(lines.size() + lines.size() / 8);
  size_t pos = 0;
  while (pos < lines.size()) {
    size_t end = lines.find('\n', pos);
    // Each line keeps its '\n'; a final line without one runs to the end.
    end = end == std::string::npos ? lines.size() : end + 1;
    const std::string_view line(lines.data() + pos, end - pos);
    size_t from = 0;
    // Steps past `column` tabs: for "a\tb\tc\n" and column 2, `from` ends at 4, the start of "c".
    for (int k = 0; k < column && from != std::string_view::npos; ++k) {
      from = line.find('\t', from);
      if (from != std::string_view::npos) ++from;
    }
    // A line with fewer fields than `column` is copied unchanged.
    if (from == std::string_view::npos) {
      out.append(line);
    } else {
      // The field ends at the next tab or newline, so for "c\n" only "c" is converted and "\n" is
      // appended after it.
      size_t to = line.find_first_of("\t\n", from);
      if (to == std::string_view::npos) to = line.size();
      out.append(line.substr(0, from));
      out.append(PrintedCode(line.substr(from, to - from)));
      out.append(line.substr(to));
    }
    pos = end;
  }
  lines = std::move(out);
}

}  // namespace valmor::cli
