/*
 * Converts between proleptic Gregorian dates and Julian Day Numbers with integer formulas, and
 * between day numbers and eight-character CCYYMMDD field text, where 0 and blanks stand for no
 * date.
 */
#include "platform/dbase/date4.h"

#include <cstdio>

namespace valmor::dbase {

long DayNumberFromCalendar(int year, int month, int day) {
  // Fliegel & Van Flandern, integer arithmetic.
  const long a = (14 - month) / 12;
  const long y = year + 4800 - a;
  // a is 1 for January and February, which then count as months 10 and 11 of the previous year, so
  // the leap day comes last. For 5 March 2004: a = 0, y = 6804, m = 0, and the sum is 2453070.
  const long m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

void CalendarFromDayNumber(long jdn, int& year, int& month, int& day) {
  const long a = jdn + 32044;
  const long b = (4 * a + 3) / 146097;
  const long c = a - 146097 * b / 4;
  const long d = (4 * c + 3) / 1461;
  const long e = c - 1461 * d / 4;
  const long m = (5 * e + 2) / 153;
  day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
  month = static_cast<int>(m + 3 - 12 * (m / 10));
  year = static_cast<int>(100 * b + d - 4800 + m / 10);
}

void Date4Assign(char out[8], long dayNumber) {
  int y = 0, m = 0, d = 0;
  if (dayNumber > 0) CalendarFromDayNumber(dayNumber, y, m, d);
  // Years outside 0..9999 do not fit four digits and are written as blanks, like a missing date.
  if (dayNumber <= 0 || y < 0 || y > 9999) {
    for (int i = 0; i < 8; ++i) out[i] = ' ';
    return;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
  for (int i = 0; i < 8; ++i) out[i] = buf[i];
}

std::string Date4Text(long dayNumber) {
  char buf[8];
  Date4Assign(buf, dayNumber);
  return std::string(buf, 8);
}

long Date4Long(std::string_view s) {
  if (s.size() < 8) return 0;
  int v[8];
  // Only the first eight characters are read; blanks or signs fail the digit test and give 0.
  for (int i = 0; i < 8; ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    v[i] = s[i] - '0';
  }
  const int year = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
  const int month = v[4] * 10 + v[5];
  const int day = v[6] * 10 + v[7];
  if (month < 1 || month > 12 || day < 1) return 0;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int maxDay = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  // February 29 passes only in leap years.
  if (day > maxDay) return 0;
  return DayNumberFromCalendar(year, month, day);
}

}  // namespace valmor::dbase
