#pragma once
// Numbers in numeric fields: text right-aligned in the field width with a
// fixed number of decimals and a decimal point, as dBASE writes them.
#include <string_view>

namespace valmor::dbase {

// Writes `value` into `out[0..width)` right-aligned with `decimals` decimals,
// rounded half away from zero. A value that does not fit fills the field
// with '*', as dBASE does.
void FormatNumeric(double value, int width, int decimals, char* out);

// Reads the number in a numeric field: leading and trailing blanks are
// ignored, a blank or unreadable field is 0. Never depends on the locale.
double ParseNumeric(std::string_view text);

// The integer part of the number in a numeric field (digits before the
// decimal point), clamped to the range of long.
long ParseNumericInteger(std::string_view text);

}  // namespace valmor::dbase
