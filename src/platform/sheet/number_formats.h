#pragma once
// Number formats as workbook files store them, and the day count of dates.
#include <optional>
#include <string>
#include <string_view>

namespace valmor::sheet {

// The format code of a built-in format number (4 is "#,##0.00", 14 a
// date, 49 "@"); "" for General and for numbers without a fixed code.
std::string BuiltInNumberFormat(int id);

// True when a format code shows a date or a time (it has day, month, year,
// hour or second letters outside quotes, escapes and brackets, such as
// "dd.mm.yyyy" or "[h]:mm", but not "0.00" or "[Red]#,##0").
bool IsDateFormat(std::string_view code);

// Days since 1899-12-30 as the files count them (1900-03-01 is 61).
double SerialOfDate(int year, int month, int day);

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};
// The calendar day of a day count (its whole part); nullopt before 1900-03-01
// or after 9999-12-31.
std::optional<CalendarDate> DateOfSerial(double serial);

// Days between the 1904 count and the usual count of dates.
inline constexpr double kDays1904 = 1462;

}  // namespace valmor::sheet
