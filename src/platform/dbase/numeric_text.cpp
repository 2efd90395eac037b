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

double ParseNumeric(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return 0;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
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
