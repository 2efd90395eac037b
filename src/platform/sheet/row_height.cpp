#include "platform/sheet/row_height.h"

#include <algorithm>
#include <cmath>

namespace valmor::sheet {

namespace {

// Characters of average text at 10 points that fill a column one
// character wide (the width unit is the default font's digit, slightly
// wider than the average letter), less a margin for the cell's padding.
constexpr double kCharactersPerUnit = 1.05;
constexpr double kPaddingUnits = 0.6;

int CodePoints(std::string_view text) {
  int n = 0;
  for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;
  return n;
}

}  // namespace

int WrappedLineCount(std::string_view text, double width, double fontSize, bool bold) {
  const double size = fontSize > 0 ? fontSize : 10;
  double capacity = (width - kPaddingUnits) * kCharactersPerUnit * 10.0 / size;
  if (bold) capacity *= 0.9;
  const int perLine = std::max(1, static_cast<int>(std::floor(capacity)));
  int lines = 0;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Greedy word wrap, as the spreadsheet program wraps.
    int used = 0;
    int paragraphLines = 1;
    size_t pos = 0;
    while (pos < paragraph.size()) {
      size_t space = paragraph.find(' ', pos);
      std::string_view word = paragraph.substr(
          pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
      int length = CodePoints(word);
      int needed = used == 0 ? length : used + 1 + length;
      if (needed <= perLine) {
        used = needed;
      } else if (used == 0) {
        // A word longer than the line is broken over several lines.
        paragraphLines += (length - 1) / perLine;
        used = length - ((length - 1) / perLine) * perLine;
      } else {
        ++paragraphLines;
        paragraphLines += (length - 1) / perLine;
        used = length - ((length - 1) / perLine) * perLine;
      }
      if (space == std::string_view::npos) break;
      pos = space + 1;
    }
    lines += paragraphLines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return std::max(1, lines);
}

double RowHeightForLines(int lines, double fontSize) {
  const double size = fontSize > 0 ? fontSize : 10;
  // Line spacing of the usual sans-serif faces, rounded up to a quarter point.
  return std::ceil(std::max(1, lines) * size * 1.25 * 4 + 2 * 4) / 4;
}

double FittedRowHeight(std::string_view text, double width, double fontSize, bool bold) {
  return RowHeightForLines(WrappedLineCount(text, width, fontSize, bold), fontSize);
}

}  // namespace valmor::sheet
