#include "platform/dbase/numeric_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace valmor::dbase {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

}  // namespace

void FormatNumeric(double value, int width, int decimals, char* out) {
  if (width <= 0) return;
  std::memset(out, ' ', static_cast<size_t>(width));
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(value)) {
    std::memset(out, '*', static_cast<size_t>(width));
    return;
  }
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const double scaled = std::round(std::fabs(value) * scale);  // half away from zero
  if (scaled >= 9.0e18) {
    std::memset(out, '*', static_cast<size_t>(width));
    return;
  }
  unsigned long long units = static_cast<unsigned long long>(scaled);
  const bool negative = value < 0 && units != 0;  // no "-0.00"
  char digits[48];
  int n = 0;
  // Digits from the right: decimals, point, integer part.
  for (int i = 0; i < decimals; ++i) {
    digits[n++] = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (decimals > 0) digits[n++] = '.';
  do {
    digits[n++] = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units != 0);
  if (negative) digits[n++] = '-';
  if (n > width) {
    std::memset(out, '*', static_cast<size_t>(width));
    return;
  }
  for (int i = 0; i < n; ++i) out[width - 1 - i] = digits[i];
}

namespace {

// The usual field, an optional "-", up to 15 digits and a decimal point or
// comma, read without from_chars: the digits as an integer, which a double
// holds exactly, divided by an exact power of ten, which rounds once and so
// gives the nearest double, as from_chars does. False for anything else.
bool ParsePlainNumeric(std::string_view text, double& value) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  size_t i = 0;
  const bool negative = text.front() == '-';
  if (negative) ++i;
  unsigned long long mantissa = 0;
  int digits = 0;
  int wholeDigits = -1;  // digits before the point; -1 while no point
  for (; i < text.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - '0';
    if (digit < 10) {
      mantissa = mantissa * 10 + digit;
      ++digits;
    } else if ((text[i] == '.' || text[i] == ',') && wholeDigits < 0) {
      wholeDigits = digits;
    } else {
      return false;
    }
  }
  if (digits > 15 || wholeDigits == 0 || digits == 0) return false;
  value = static_cast<double>(mantissa);
  if (wholeDigits > 0 && digits > wholeDigits) value /= kPowersOfTen[digits - wholeDigits];
  if (negative) value = -value;
  return true;
}

}  // namespace

double ParseNumeric(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return 0;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  if (!text.empty() && ParsePlainNumeric(text, value)) return value;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // A comma as decimal separator is read as a point (some tools write it).
  char buffer[64];
  if (text.size() < sizeof buffer && std::memchr(first, ',', text.size()) != nullptr) {
    std::memcpy(buffer, first, text.size());
    for (size_t i = 0; i < text.size(); ++i)
      if (buffer[i] == ',') buffer[i] = '.';
    first = buffer;
    last = buffer + text.size();
  }
  const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return 0;
  return value;
}

long ParseNumericInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    const int digit = c - '0';
    if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace valmor::dbase
