/*
 * Greedy word wrap that adds up one measured width per word plus one measured blank per join,
 * instead of measuring each growing line as a whole.
 */
#include "reports/text_lines.h"

namespace valmor {

std::vector<std::string> BreakIntoLines(const FontMetrics& metrics, std::string_view fontName,
                                        int points, std::string_view text, int widthTwips) {
  // Starting with one empty line makes an empty or all-blank text return a single empty line.
  std::vector<std::string> lines(1);
  const int blank = metrics.TextWidthTwips(fontName, points, false, " ");
  int used = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    const int width = metrics.TextWidthTwips(fontName, points, false, word);
    // Only a non-empty line is broken, so an over-wide word stays alone; width 1000, blank 50,
    // used 950: a 100-wide word gives 1100 and opens a new line.
    if (!lines.back().empty() && used + blank + width > widthTwips) {
      lines.emplace_back();
      used = 0;
    }
    if (!lines.back().empty()) {
      lines.back() += ' ';
      used += blank;
    }
    lines.back() += word;
    used += width;
    at = end;
  }
  return lines;
}

}  // namespace valmor
