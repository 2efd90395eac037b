#pragma once
// Breaks a text into lines that fit a width, measured with the document's
// font metrics. Used where a document sets its columns on tab stops (the
// formats without table), so that a long description ends before the
// figures that follow it instead of running into them.
#include <string>
#include <string_view>
#include <vector>

#include "reports/font_metrics.h"

namespace valmor {

// The words of `text` (UTF-8, split at blanks) gathered greedily into lines
// no wider than `widthTwips` in `fontName` at `points`. A word wider than
// the whole width stands on a line of its own. An empty text gives one
// empty line; a text that fits is returned as it is.
std::vector<std::string> WrapToWidth(const FontMetrics& metrics, std::string_view fontName,
                                     int points, std::string_view text, int widthTwips);

}  // namespace valmor
