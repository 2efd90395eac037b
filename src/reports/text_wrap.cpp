/*
 * Greedy word wrap that measures each candidate line (the current line, a blank and the next word)
 * as one whole text; runs of blanks between words collapse to one.
 */
#include "reports/text_wrap.h"

namespace valmor {

std::vector<std::string> WrapToWidth(const FontMetrics& metrics, std::string_view fontName,
                                     int points, std::string_view text, int widthTwips) {
  auto width = [&](std::string_view line) {
    return metrics.TextWidthTwips(fontName, points, false, line);
  };
  // A text that fits keeps its blanks exactly, leading and repeated ones included.
  if (width(text) <= widthTwips) return {std::string(text)};
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    at = end;
    // The first word of a line is taken unmeasured, which gives an over-wide word a line of its
    // own.
    if (line.empty()) {
      line = word;
      continue;
    }
    std::string longer = line + ' ';
    longer += word;
    if (width(longer) <= widthTwips) {
      line = std::move(longer);
    } else {
      lines.push_back(std::move(line));
      line = word;
    }
  }
  // When no word was found the list is still empty, so an empty line is pushed and the result is
  // never empty.
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace valmor
