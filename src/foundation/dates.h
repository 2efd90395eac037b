#pragma once
// Dates as the program shows, reads and stores them. German "dd.mm.yyyy",
// Italian "dd/mm/yyyy"; tables hold the engine's day number (Julian Day
// Number); 0 and the empty CalendarDate mean "no date" throughout.
#include <optional>
#include <compare>
#include <string>
#include <string_view>

#include "foundation/bilingual.h"

namespace valmor {

struct CalendarDate {
  int year = 0;  // 0: no date
  int month = 0;
  int day = 0;
  bool IsNone() const { return year == 0; }
  bool operator==(const CalendarDate&) const = default;
  // Calendar order (no date first).
  auto operator<=>(const CalendarDate&) const = default;
};

// True for a real calendar date (years 1 to 9999).
bool IsValidDate(const CalendarDate& date);

// "dd.mm.yyyy" (German) or "dd/mm/yyyy" (Italian); "" for no date.
std::string FormatDate(Language language, const CalendarDate& date);
std::string FormatUiDate(const CalendarDate& date);

// Reads a typed date: the third and sixth characters are separators ("." or
// "/" or anything else), so "31.12.2004" and "31/12/2004" give the same date;
// a one- or two-digit year falls into the century window of the current year
// (the 100 years starting 50 years back). An empty (or blank) text gives the
// empty date; a text that is no date gives nullopt for the caller to report.
std::optional<CalendarDate> ParseDate(std::string_view text);
std::optional<CalendarDate> ParseDate(std::string_view text, int currentYear);

// Weekday ("Sonntag" ... / "domenica" ...) and month ("Jänner" ... /
// "Gennaio" ...) names; "" for no date.
std::string DayName(Language language, const CalendarDate& date);
std::string UiDayName(const CalendarDate& date);
std::string MonthName(Language language, const CalendarDate& date);

// Engine day number <-> calendar date; 0 (or less) is no date both ways, and
// a date the engine cannot hold gives 0.
CalendarDate DateFromEngine(long dayNumber);
long DateToEngine(const CalendarDate& date);
// The eight characters CCYYMMDD handed to the engine ("20040305").
std::string EngineDateText(const CalendarDate& date);

}  // namespace valmor
