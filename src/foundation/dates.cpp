/*
 * Converts dates between typed text, the shown text in the two dialogue languages, weekday and
 * month names and the engine's day number. ParseDate trims the text, reads it at fixed positions,
 * widens a short year into a century window, then checks the result with IsValidDate; the
 * one-argument overload takes the window from today's year. Engine conversions go through the
 * dbase day-number routines, and EngineDateText builds the CCYYMMDD text that DateToEngine hands
 * over. No state is kept; the name tables are indexed by weekday and by month.
 */
#include "foundation/dates.h"

#include <chrono>
#include <cstdio>

#include "platform/dbase/date4.h"

namespace valmor {

namespace {

constexpr const char* kGermanDays[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                       "Donnerstag", "Freitag", "Samstag"};
constexpr const char* kItalianDays[] = {"domenica", "lunedì",  "martedì", "mercoledì",
                                        "giovedì",  "venerdì", "sabato"};
constexpr const char* kGermanMonths[] = {"Jänner",    "Februar", "März",     "April",
                                         "Mai",       "Juni",    "Juli",     "August",
                                         "September", "Oktober", "November", "Dezember"};
constexpr const char* kItalianMonths[] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                                          "Maggio",    "Giugno",   "Luglio",   "Agosto",
                                          "Settembre", "Ottobre",  "Novembre", "Dicembre"};

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1..12. IsValidDate tests the month first, and its && chain stops early, so the table
  // is never indexed out of range from there.
  return kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
}

// Space and every control byte count as blank; bytes from 0x80 up do not.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// A run of 1..4 decimal digits as a number, or -1.
int ReadNumber(std::string_view s) {
  // Five or more digits are rejected, so a year read here never exceeds 9999.
  if (s.empty() || s.size() > 4) return -1;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

int CurrentYear() {
  // The year is that of the system_clock date, which is UTC.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day(today).year());
}

}  // namespace

bool IsValidDate(const CalendarDate& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month);
}

std::string FormatDate(Language language, const CalendarDate& date) {
  // Any date that is not "none" is formatted as it stands, without an IsValidDate check.
  if (date.IsNone()) return "";
  const char separator = language == Language::German ? '.' : '/';
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d%c%02d%c%04d", date.day, separator, date.month,
                separator, date.year);
  return buffer;
}

std::string FormatUiDate(const CalendarDate& date) {
  return FormatDate(Languages().uiLanguage, date);
}

std::optional<CalendarDate> ParseDate(std::string_view text) {
  return ParseDate(text, CurrentYear());
}

std::optional<CalendarDate> ParseDate(std::string_view text, int currentYear) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return CalendarDate{};
  // Day and month are the two characters before the separators at the third
  // and sixth places; the year is what follows.
  if (text.size() < 7) return std::nullopt;
  // With at least seven characters the year has one digit or more. The characters at indices 2 and
  // 5 are never examined, and a one-digit day such as "1.3.2004" shifts the fields so that "1."
  // fails ReadNumber.
  const int day = ReadNumber(text.substr(0, 2));
  const int month = ReadNumber(text.substr(3, 2));
  const std::string_view yearText = text.substr(6);
  // A year of five or more digits gives -1 and so nullopt.
  int year = ReadNumber(yearText);
  if (day < 0 || month < 0 || year < 0) return std::nullopt;
  // With currentYear 2024 the window starts at 1974: "05" gives 5 + 1900 = 1905, which is below
  // 1974, so 2005; "80" stays 1980. Three- and four-digit years are taken as typed, so "204" is
  // the year 204.
  if (yearText.size() <= 2) {
    const int windowStart = currentYear - 50;
    year += windowStart / 100 * 100;
    if (year < windowStart) year += 100;
  }
  const CalendarDate date{year, month, day};
  // Rejects month 13 or 31 February after the window has been applied.
  if (!IsValidDate(date)) return std::nullopt;
  return date;
}

std::string DayName(Language language, const CalendarDate& date) {
  if (!IsValidDate(date)) return "";
  const long jdn = dbase::DayNumberFromCalendar(date.year, date.month, date.day);
  const int weekday = static_cast<int>((jdn + 1) % 7);  // 0 = Sunday
  return language == Language::German ? kGermanDays[weekday] : kItalianDays[weekday];
}

std::string UiDayName(const CalendarDate& date) { return DayName(Languages().uiLanguage, date); }

std::string MonthName(Language language, const CalendarDate& date) {
  // Only the month is checked, so a date with an impossible day still gets its month name.
  if (date.IsNone() || date.month < 1 || date.month > 12) return "";
  return language == Language::German ? kGermanMonths[date.month - 1]
                                      : kItalianMonths[date.month - 1];
}

CalendarDate DateFromEngine(long dayNumber) {
  if (dayNumber <= 0) return {};
  // The engine writes years 1 to 9999 only (others as blanks).
  int year = 0, month = 0, day = 0;
  dbase::CalendarFromDayNumber(dayNumber, year, month, day);
  // A result outside years 1..9999, or with no month or day, counts as no date.
  if (year <= 0 || year > 9999 || month <= 0 || day <= 0) return {};
  return {year, month, day};
}

std::string EngineDateText(const CalendarDate& date) {
  if (!IsValidDate(date)) return std::string(8, ' ');
  char buffer[32];
  // %2d pads with blanks and the loop turns them into zeros: 2004-03-05 gives "2004 3 5", then
  // "20040305". IsValidDate keeps each field within its width, so the text is always eight
  // characters.
  std::snprintf(buffer, sizeof buffer, "%4d%2d%2d", date.year, date.month, date.day);
  std::string text = buffer;
  for (char& c : text) {
    if (c == ' ') c = '0';
  }
  return text;
}

long DateToEngine(const CalendarDate& date) {
  // An invalid date gives 0, the no-date number, without calling the engine.
  if (!IsValidDate(date)) return 0;
  return dbase::Date4Long(EngineDateText(date));
}

}  // namespace valmor
