#include "foundation/rounding.h"

#include <cmath>

namespace valmor {

namespace {
// Rounds to `scale` steps per unit after the bias; never returns -0.
double RoundBiased(double x, double scale, double bias) {
  if (!std::isfinite(x)) return x;
  const double biased = x > 0 ? x + bias : x - bias;
  const double r = std::round(biased * scale) / scale;
  return r == 0 ? 0.0 : r;
}
}  // namespace

double Round0(double x) { return RoundBiased(x, 1.0, 0.0001); }
double Round2(double x) { return RoundBiased(x, 100.0, 0.000001); }
double RoundTo(bool twoDecimals, double x) { return twoDecimals ? Round2(x) : Round0(x); }

}  // namespace valmor
