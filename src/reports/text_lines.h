#pragma once
// Breaks a text into lines that fit a width, measured with the font metrics
// of the documents, for layouts whose columns are tab stops rather than
// table cells (a text there cannot wrap inside its column by itself).
#include <string>
#include <string_view>
#include <vector>

#include "reports/font_metrics.h"

namespace valmor {

// The lines of `text` (UTF-8) in `fontName` at `points`, each at most
// `widthTwips` wide, broken at blanks. A word wider than the width stands
// on a line of its own; an empty text gives one empty line.
std::vector<std::string> BreakIntoLines(const FontMetrics& metrics, std::string_view fontName,
                                        int points, std::string_view text, int widthTwips);

}  // namespace valmor
