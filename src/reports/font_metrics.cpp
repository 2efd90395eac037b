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

// A glyph's width in hundredths of a "0" (regular weight).
int GlyphHundredths(unsigned char c) {
  const auto among = [c](std::string_view set) {
    return set.find(static_cast<char>(c)) != std::string_view::npos;
  };
  if (c >= '0' && c <= '9') return 115;
  if (among(".,:;'!| ijlI")) return 55;
  if (among("ftr()-/")) return 80;
  if (among("mwMW%@")) return 170;
  if (c >= 'A' && c <= 'Z') return 135;
  return 115;  // lower case, other signs and any letter beyond ASCII
}

}  // namespace

int FontMetrics::TextWidthTwips(std::string_view fontName, int points, bool bold,
                                std::string_view text) const {
  long long hundredths = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;  // a UTF-8 sequence is one glyph
    hundredths += GlyphHundredths(byte);
  }
  if (bold) hundredths = hundredths * 11 / 10;
  const int zero = ZeroWidthTwips(ZeroWidth(fontName, points));
  return static_cast<int>((hundredths * zero + 99) / 100);
}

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
  if (perInch == 0) {
    // Wider than an inch: exact, but never beyond a hundred inches, so that
    // a device reporting an absurd width cannot overflow the sums of widths.
    return static_cast<int>(
        std::min(1440LL * width.pixels / width.pixelsPerInch, 100LL * 1440));
  }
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
