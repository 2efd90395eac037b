#pragma once
// Value forms of the description file "beschr.ini" (and of every other
// section kept in it): dates "ddmmyyyy", amounts and percentages "%.3f" with
// a decimal point, flags "1"/"0", counts as decimal integers.
#include <string>
#include <string_view>

#include "foundation/dates.h"

namespace valmor::shell {

// "01022004" for 1 February 2004; "" for no date.
std::string DateToStored(const CalendarDate& date);
// Day from characters 1-2, month 3-4, year 5-8. An empty value, or one that
// is not eight digits of a real date (a hand-edited file), is no date.
CalendarDate DateFromStored(std::string_view stored);

// 1234.5 gives "1234.500"; never "-0.000".
std::string AmountToStored(double amount);
// "1234.500" gives 1234.5; the first "." is the decimal point (a "," is
// accepted too). Anything unreadable gives 0. The value is rounded to the
// three decimals of the stored form ("12.34567" gives 12.346), so that what
// is read equals what a save writes back.
double AmountFromStored(std::string_view stored);

std::string FlagToStored(bool flag);       // "1" or "0"
bool FlagFromStored(std::string_view stored);  // true only for "1"

// The leading decimal integer of the trimmed text; `fallback` when there is
// none or it is out of range.
int CountFromStored(std::string_view stored, int fallback);

}  // namespace valmor::shell
