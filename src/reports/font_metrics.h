#pragma once
// Widths of the digit "0" in a font, which size the formula and amount
// columns of documents. The windows measure with the real font (a Qt
// implementation in reports/ui); tests and the command line use
// ApproximateFontMetrics, which gives the same result on every machine.
// Neither needs a printer: widths are taken at a fixed printer resolution.
#include <string_view>

namespace valmor {

struct DigitWidth {
  int pixels = 0;         // width of "0" in device pixels
  int pixelsPerInch = 0;  // resolution of the device
};

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // The width of "0" in `fontName` at `points` on a printer-like device.
  virtual DigitWidth ZeroWidth(std::string_view fontName, int points) const = 0;
  // The width in twips of one line of `text` (UTF-8) in `fontName` at
  // `points`, bold or not. Unless a font is measured for real, the glyphs
  // are counted in widths of "0" with proportions generous enough for the
  // wider sans fonts a viewer may put in place of the document's font.
  virtual int TextWidthTwips(std::string_view fontName, int points, bool bold,
                             std::string_view text) const;
};

// Widths from fixed proportions of common fonts (monospaced "Courier" fonts
// 0.6 em, narrow fonts 0.456 em, others 0.556 em) at 600 pixels per inch.
class ApproximateFontMetrics : public FontMetrics {
 public:
  DigitWidth ZeroWidth(std::string_view fontName, int points) const override;
};

// Twips of one "0": 1440 div (pixelsPerInch div pixels). A glyph wider than an
// inch (where that division gives 0) and a zero width are measured exactly
// instead, so that no font size can divide by zero.
int ZeroWidthTwips(const DigitWidth& width);

// How many "0" fit into `widthTwips` (never negative).
int CharsInWidth(const FontMetrics& metrics, std::string_view fontName, int points, int widthTwips);

// The width of one "0" in whole millimetres, rounded up (57 twips per mm).
int CharWidthMm(const FontMetrics& metrics, std::string_view fontName, int points);

}  // namespace valmor
