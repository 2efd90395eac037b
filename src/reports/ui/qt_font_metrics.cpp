/*
 * Measures digit and text widths with Qt fonts sized in pixels at the fixed
 * QtFontMetrics::kResolution, so the results depend only on that resolution. ZeroWidth returns the
 * advance of '0' in device pixels together with the resolution. TextWidthTwips converts the
 * advance to twips, 1440 per inch.
 */
#include "reports/ui/qt_font_metrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace valmor {

namespace {

QFont PrinterFont(std::string_view fontName, int points, bool bold) {
  // The name is converted with its explicit length, because a string_view need not end in a null
  // character.
  QFont font(QString::fromUtf8(fontName.data(), static_cast<int>(fontName.size())));
  // Pixel size at the device resolution: points are 1/72 inch.
  font.setPixelSize(
      std::max(1, static_cast<int>(std::lround(points * QtFontMetrics::kResolution / 72.0))));
  font.setBold(bold);
  return font;
}

}  // namespace

DigitWidth QtFontMetrics::ZeroWidth(std::string_view fontName, int points) const {
  // A size of zero or less is not measured: the width is 0, and the resolution is still returned.
  if (points <= 0) return {0, kResolution};
  const QFontMetricsF metrics(PrinterFont(fontName, points, false));
  return {static_cast<int>(std::lround(metrics.horizontalAdvance(QLatin1Char('0')))), kResolution};
}

int QtFontMetrics::TextWidthTwips(std::string_view fontName, int points, bool bold,
                                  std::string_view text) const {
  if (points <= 0 || text.empty()) return 0;
  const QFontMetricsF metrics(PrinterFont(fontName, points, bold));
  const double pixels =
      metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  // Rounds up. For example, 300.2 pixels give 300.2 * 1440 / 600 = 720.48 twips, returned as 721.
  return static_cast<int>(std::ceil(pixels * 1440.0 / kResolution));
}

}  // namespace valmor
