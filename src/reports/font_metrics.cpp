#include "reports/font_metrics.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace valmor {
namespace {

bool Contains(std::string_view text, std::string_view part) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(part) != std::string::npos;
}

}  // namespace

DigitWidth ApproximateFontMetrics::ZeroWidth(std::string_view fontName, int points) const {
  constexpr int kResolution = 600;
  double em = 0.556;
  if (Contains(fontName, "courier") || Contains(fontName, "mono")) {
    em = 0.6;
  } else if (Contains(fontName, "narrow")) {
    em = 0.456;
  }
  const double pixels = em * std::max(points, 0) * kResolution / 72.0;
  return {static_cast<int>(pixels + 0.5), kResolution};
}

int ZeroWidthTwips(const DigitWidth& width) {
  if (width.pixels <= 0 || width.pixelsPerInch <= 0) return 0;
  const int perInch = width.pixelsPerInch / width.pixels;
  if (perInch == 0) return static_cast<int>(1440LL * width.pixels / width.pixelsPerInch);
  return 1440 / perInch;
}

int CharsInWidth(const FontMetrics& metrics, std::string_view fontName, int points,
                 int widthTwips) {
  const int twips = ZeroWidthTwips(metrics.ZeroWidth(fontName, points));
  if (twips <= 0 || widthTwips <= 0) return 0;
  return widthTwips / twips;
}

int CharWidthMm(const FontMetrics& metrics, std::string_view fontName, int points) {
  const int twips = ZeroWidthTwips(metrics.ZeroWidth(fontName, points));
  return (twips + 56) / 57;
}

}  // namespace valmor
