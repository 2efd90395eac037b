#pragma once
// Day numbers of date fields. Date columns hold dates as eight digits
// CCYYMMDD; the program works with their Julian Day Number (5 March 2004 is
// 2453070). 0 means "no date" in both directions.
#include <string>
#include <string_view>

namespace valmor::dbase {

// Writes the day number as eight characters CCYYMMDD into `out` (no
// terminator). A day number <= 0 writes eight blanks.
void Date4Assign(char out[8], long dayNumber);
std::string Date4Text(long dayNumber);

// Reads eight characters CCYYMMDD as a day number; blanks, an invalid
// calendar date or fewer than eight digits give 0.
long Date4Long(std::string_view ccyymmdd);

// Calendar <-> day number (proleptic Gregorian calendar).
long DayNumberFromCalendar(int year, int month, int day);
void CalendarFromDayNumber(long dayNumber, int& year, int& month, int& day);

}  // namespace valmor::dbase
