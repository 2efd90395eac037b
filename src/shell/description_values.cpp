/*
 * Converts description values to and from their stored text: ddmmyyyy dates, three-decimal
 * amounts, "1"/"0" flags and integer counts. Readers trim spaces and tabs, and unreadable text
 * falls back to no date, 0 or the caller's fallback.
 */
#include "shell/description_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace valmor::shell {
namespace {

// Only spaces and tabs are removed.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The caller has checked that every character is a digit: "02" gives 2.
int TwoOrFourDigits(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::string DateToStored(const CalendarDate& date) {
  // No date and an invalid date are both stored as "".
  if (date.IsNone() || !IsValidDate(date)) return {};
  char buffer[9];
  buffer[0] = static_cast<char>('0' + date.day / 10);
  buffer[1] = static_cast<char>('0' + date.day % 10);
  buffer[2] = static_cast<char>('0' + date.month / 10);
  buffer[3] = static_cast<char>('0' + date.month % 10);
  int year = date.year;
  // The year is filled from position 7 leftwards, one digit per position.
  for (int i = 7; i >= 4; --i) {
    buffer[i] = static_cast<char>('0' + year % 10);
    year /= 10;
  }
  return std::string(buffer, 8);
}

CalendarDate DateFromStored(std::string_view stored) {
  stored = Trim(stored);
  // The size is checked after trimming, so "1022004" (seven characters) is no date.
  if (stored.size() != 8) return {};
  for (char c : stored) {
    if (c < '0' || c > '9') return {};
  }
  const CalendarDate date{TwoOrFourDigits(stored.substr(4, 4)), TwoOrFourDigits(stored.substr(2, 2)),
                          TwoOrFourDigits(stored.substr(0, 2))};
  // Eight digits that IsValidDate rejects still give no date.
  return IsValidDate(date) ? date : CalendarDate{};
}

std::string AmountToStored(double amount) {
  if (!std::isfinite(amount)) amount = 0;
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 3);
  if (ec != std::errc()) return "0.000";
  std::string text(buffer, end);
  // -0.0004 formats as "-0.000" and is stored as "0.000".
  if (text == "-0.000") text = "0.000";
  return text;
}

double AmountFromStored(std::string_view stored) {
  std::string text(Trim(stored));
  const auto comma = text.find(',');
  // "12,5" reads 12.5, but in "1.234,5" the comma stays and parsing stops there, giving 1.234.
  if (comma != std::string::npos && text.find('.') == std::string::npos) text[comma] = '.';
  // from_chars does not accept a leading '+'.
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // ptr == data means no digits were read.
  if (ec != std::errc() || ptr == text.data() || !std::isfinite(value)) return 0;
  // Kept as a save writes it back: rounded to the three stored decimals (an
  // amount too large for the stored form reads as 0, as it would be saved).
  const std::string rounded = AmountToStored(value);
  (void)std::from_chars(rounded.data(), rounded.data() + rounded.size(), value);
  return value;
}

std::string FlagToStored(bool flag) { return flag ? "1" : "0"; }

// Exact match with no trimming, so " 1" is false.
bool FlagFromStored(std::string_view stored) { return stored == "1"; }

int CountFromStored(std::string_view stored, int fallback) {
  stored = Trim(stored);
  int value = 0;
  // "12abc" gives 12. "+3" and values beyond int range return the fallback, because from_chars
  // rejects them.
  const auto [ptr, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
  if (ec != std::errc() || ptr == stored.data()) return fallback;
  return value;
}

}  // namespace valmor::shell
