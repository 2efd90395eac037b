/*
 * Maps built-in number format ids to their codes, tells date and time codes from others by
 * scanning for date letters outside literal text, and converts between calendar dates and day
 * counts since 1899-12-30. The conversions work on days since 1970-01-01 through 400-year cycles
 * and shift by kEpoch to the files' count.
 */
#include "platform/sheet/number_formats.h"

#include <cmath>

namespace valmor::sheet {

// Ids not listed, including 0, give an empty string.
std::string BuiltInNumberFormat(int id) {
  switch (id) {
    case 1:
      return "0";
    case 2:
      return "0.00";
    case 3:
      return "#,##0";
    case 4:
      return "#,##0.00";
    case 9:
      return "0%";
    case 10:
      return "0.00%";
    case 11:
      return "0.00E+00";
    case 12:
      return "# ?/?";
    case 13:
      return "# ?"
             "?/?"
             "?";  // split: no trigraph
    case 14:
      return "mm-dd-yy";
    case 15:
      return "d-mmm-yy";
    case 16:
      return "d-mmm";
    case 17:
      return "mmm-yy";
    case 18:
      return "h:mm AM/PM";
    case 19:
      return "h:mm:ss AM/PM";
    case 20:
      return "h:mm";
    case 21:
      return "h:mm:ss";
    case 22:
      return "m/d/yy h:mm";
    case 37:
      return "#,##0 ;(#,##0)";
    case 38:
      return "#,##0 ;[Red](#,##0)";
    case 39:
      return "#,##0.00;(#,##0.00)";
    case 40:
      return "#,##0.00;[Red](#,##0.00)";
    case 45:
      return "mm:ss";
    case 46:
      return "[h]:mm:ss";
    case 47:
      return "mmss.0";
    case 48:
      return "##0.0E+0";
    case 49:
      return "@";
    default:
      return "";
  }
}

bool IsDateFormat(std::string_view code) {
  bool inQuotes = false;
  for (size_t i = 0; i < code.size(); ++i) {
    char ch = code[i];
    // Quoted text is literal, so letters inside it never count as date parts.
    if (inQuotes) {
      if (ch == '"') inQuotes = false;
      continue;
    }
    switch (ch) {
      case '"':
        inQuotes = true;
        break;
      case '\\':
      case '_':
      case '*':
        // Skipping the following character keeps an escaped or filler letter, as in "\d" or "_)",
        // from being read as a date part.
        ++i;
        break;  // the next character is shown or used as filler
      case '[': {
        // [h], [mm], [ss] are elapsed times; [Red], [$€-407] are not dates.
        size_t end = code.find(']', i);
        if (end == std::string_view::npos) return false;
        std::string_view inner = code.substr(i + 1, end - i - 1);
        // Example: "[h]" has the inner text "h", only elapsed-time letters, so the code is a date;
        // "[Red]" holds other letters, so scanning resumes after its bracket. An unclosed bracket
        // gives false.
        if (!inner.empty() && inner.find_first_not_of("hHmMsS") == std::string_view::npos) {
          return true;
        }
        i = end;
        break;
      }
      case 'd':
      case 'D':
      case 'm':
      case 'M':
      case 'y':
      case 'Y':
      case 'h':
      case 'H':
      case 's':
      case 'S':
        // The first unquoted date or time letter decides; "0.00E+00" has none, so it stays a
        // number format.
        return true;
      default:
        break;
    }
  }
  return false;
}

namespace {
// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end of the year, so January and
  // February belong to the year before.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}
constexpr long kEpoch = -25569;  // 1899-12-30 counted from 1970-01-01
}  // namespace

// Example: 1900-03-01 is day -25508 from 1970-01-01, and -25508 minus kEpoch (-25569) gives 61.
double SerialOfDate(int year, int month, int day) {
  return static_cast<double>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch);
}

std::optional<CalendarDate> DateOfSerial(double serial) {
  // 2958465 is 9999-12-31, the last count accepted; NaN and infinities are refused before any
  // arithmetic.
  if (!std::isfinite(serial) || serial < 61 || serial >= 2958466) return std::nullopt;
  // Only the whole part counts, so a time of day is dropped; adding kEpoch and 719468 turns the
  // count into days since 0000-03-01, where the inverse of DaysFromCivil starts.
  long z = static_cast<long>(std::floor(serial)) + kEpoch + 719468;
  const long era = z / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March, so 10 and 11 are January and February, which move the year up by
  // one below.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return CalendarDate{static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m),
                      static_cast<int>(d)};
}

}  // namespace valmor::sheet
