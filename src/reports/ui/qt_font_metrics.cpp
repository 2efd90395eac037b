#include "reports/ui/qt_font_metrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

namespace valmor {

DigitWidth QtFontMetrics::ZeroWidth(std::string_view fontName, int points) const {
  if (points <= 0) return {0, kResolution};
  QFont font(QString::fromUtf8(fontName.data(), static_cast<int>(fontName.size())));
  // Pixel size at the device resolution: points are 1/72 inch.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kResolution / 72.0))));
  const QFontMetricsF metrics(font);
  return {static_cast<int>(std::lround(metrics.horizontalAdvance(QLatin1Char('0')))), kResolution};
}

}  // namespace valmor
