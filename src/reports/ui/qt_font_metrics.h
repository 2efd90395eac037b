#pragma once
// Digit and text widths measured with the real fonts through Qt, at a fixed printer
// resolution, so documents are sized right with no printer installed.
#include "reports/font_metrics.h"

namespace valmor {

class QtFontMetrics : public FontMetrics {
 public:
  static constexpr int kResolution = 600;  // pixels per inch of the measuring device
  DigitWidth ZeroWidth(std::string_view fontName, int points) const override;
  int TextWidthTwips(std::string_view fontName, int points, bool bold,
                     std::string_view text) const override;
};

}  // namespace valmor
