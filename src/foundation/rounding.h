#pragma once
// Rounding rules shared by every amount and quantity of the program.
// Values are rounded half away from zero after a small bias, so that values
// lying just below a half only because of their binary representation
// (2.675 is stored as 2.67499999...) round the way a person expects.

namespace valmor {

// Whole number: bias 0.0001 towards the sign, then half away from zero.
double Round0(double x);
// Two decimals: bias 0.000001 towards the sign, then half away from zero.
double Round2(double x);
// Round2 when twoDecimals, else Round0.
double RoundTo(bool twoDecimals, double x);

}  // namespace valmor
