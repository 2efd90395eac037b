#include "foundation/formatting.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace valmor {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// "00" to "99", for writing two digits at a time.
struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs kDigitPairs;

// Writes the two digits of `pair` (0..99) before `p`.
char* PutPair(char* p, unsigned pair) {
  p -= 2;
  std::memcpy(p, &kDigitPairs.text[2 * pair], 2);
  return p;
}

// Writes |x| * 10^decimals rounded half away from zero, when that can be
// decided without the decimal text of x, into the end of `buffer` as
// FormatNumberExact does, and returns the text. The text of x (S) differs
// from x by at most half an ulp of x, and y = x * 10^decimals from the exact
// product by half an ulp of y: both below y * 2^-52. Unless y lies within
// twice that of a tie, rounding y gives the same integer as rounding S at
// the same place. An empty view when the shortcut does not decide.
std::string_view FormatUsualNumber(double x, int decimals,
                                   char (&buffer)[kNumberBufferSize]) {
  static constexpr double kScales[] = {1, 10, 100, 1000, 10000};
  static constexpr unsigned long long kDivisors[] = {1, 10, 100, 1000, 10000};
  if (decimals < 0 || decimals > 4) return {};
  const double magnitude = std::fabs(x);
  if (!(magnitude < 1e12)) return {};
  const double y = magnitude * kScales[decimals];
  // y is below 1e16: converting it to an integer cuts off its fraction,
  // which is floor(y), and y - floor(y) is exact.
  const unsigned long long wholeDigits = static_cast<unsigned long long>(y);
  const double fraction = y - static_cast<double>(wholeDigits);
  const double margin = y * 0x1p-50 + 0x1p-1000;
  if (std::fabs(fraction - 0.5) <= margin) return {};
  const unsigned long long rounded = wholeDigits + (fraction > 0.5 ? 1 : 0);

  char* const end = buffer + kNumberBufferSize;
  char* p = end;
  // Amounts (two places) divide by a constant, which costs no division.
  unsigned long long integer = decimals == 2 ? rounded / 100 : rounded / kDivisors[decimals];
  unsigned long long fractionDigits =
      decimals == 2 ? rounded % 100 : rounded % kDivisors[decimals];
  if (decimals == 2) {
    p = PutPair(p, static_cast<unsigned>(fractionDigits));
    *--p = ',';
  } else if (decimals > 0) {
    for (int i = 0; i < decimals; ++i) {
      *--p = static_cast<char>('0' + fractionDigits % 10);
      fractionDigits /= 10;
    }
    *--p = ',';
  }
  // Groups of three digits behind a point, then the leading one to three.
  while (integer >= 1000) {
    const unsigned group = static_cast<unsigned>(integer % 1000);
    integer /= 1000;
    p = PutPair(p, group % 100);
    *--p = static_cast<char>('0' + group / 100);
    *--p = '.';
  }
  const unsigned lead = static_cast<unsigned>(integer);
  if (lead >= 100) {
    p = PutPair(p, lead % 100);
    *--p = static_cast<char>('0' + lead / 100);
  } else if (lead >= 10) {
    p = PutPair(p, lead);
  } else {
    *--p = static_cast<char>('0' + lead);
  }
  if (x < 0 && rounded != 0) *--p = '-';
  return {p, static_cast<std::size_t>(end - p)};
}

}  // namespace

std::string FormatNumber(double x, int decimals) {
  char buffer[kNumberBufferSize];
  const std::string_view usual = FormatUsualNumber(x, decimals, buffer);
  if (!usual.empty()) return std::string(usual);
  return FormatNumberExact(x, decimals);
}

std::string_view FormatNumberInBuffer(double x, int decimals, char (&buffer)[kNumberBufferSize]) {
  return FormatUsualNumber(x, decimals, buffer);
}

DisplayState& Display() {
  static DisplayState state;
  return state;
}

std::string FormatNumberExact(double x, int decimals) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  decimals = std::clamp(decimals, 0, 15);

  // The shortest decimal text that reads back as x; rounding that text half
  // away from zero rounds the value the way it is written. The digits are
  // worked on in place: one leading slot takes the carry of a rounding up.
  char buffer[400];
  char* const text = buffer + 1;
  const auto [end, ec] =
      std::to_chars(text, buffer + sizeof buffer - 16, std::fabs(x), std::chars_format::fixed);
  std::size_t length = 1;
  if (ec == std::errc()) {
    length = static_cast<std::size_t>(end - text);
  } else {
    text[0] = '0';
  }
  const std::string_view written(text, length);
  const std::size_t point = written.find('.');
  const std::size_t wholeLength = point == std::string_view::npos ? length : point;
  const std::size_t fractionLength = point == std::string_view::npos ? 0 : length - point - 1;

  // digits = whole digits followed by exactly `decimals` fraction digits.
  char digits[400];
  char* const first = digits + 1;
  std::memcpy(first, text, wholeLength);
  const std::size_t kept = std::min(fractionLength, static_cast<std::size_t>(decimals));
  if (kept > 0) std::memcpy(first + wholeLength, text + wholeLength + 1, kept);
  std::memset(first + wholeLength + kept, '0', static_cast<std::size_t>(decimals) - kept);
  std::size_t count = wholeLength + static_cast<std::size_t>(decimals);
  char* start = first;
  const bool roundUp = fractionLength > static_cast<std::size_t>(decimals) &&
                       text[wholeLength + 1 + static_cast<std::size_t>(decimals)] >= '5';
  if (roundUp) {
    std::size_t i = count;
    while (i > 0 && first[i - 1] == '9') first[--i] = '0';
    if (i > 0) {
      ++first[i - 1];
    } else {
      *--start = '1';
      ++count;
    }
  }
  const std::size_t integerCount = count - static_cast<std::size_t>(decimals);

  const bool isZero = std::all_of(start, start + count, [](char c) { return c == '0'; });
  std::string out;
  out.reserve(count + count / 3 + 3);
  if (x < 0 && !isZero) out += '-';
  for (std::size_t i = 0; i < integerCount; ++i) {
    if (i > 0 && (integerCount - i) % 3 == 0) out += '.';
    out += start[i];
  }
  if (decimals > 0) {
    out += ',';
    out.append(start + integerCount, static_cast<std::size_t>(decimals));
  }
  return out;
}

double ToCurrency(bool amountIsEuro, bool showEuro, double x) {
  if (showEuro) return Round2(amountIsEuro ? x : x / kLirePerEuro);
  return Round0(amountIsEuro ? x * kLirePerEuro : x);
}

double ToShownCurrency(bool amountIsEuro, double x) {
  return ToCurrency(amountIsEuro, Display().showEuro, x);
}

std::string FormatAmount(bool amountIsEuro, bool showEuro, double x) {
  return FormatNumber(ToCurrency(amountIsEuro, showEuro, x), showEuro ? 2 : 0);
}

std::string FormatShownAmount(bool amountIsEuro, double x) {
  return FormatAmount(amountIsEuro, Display().showEuro, x);
}

std::string FormatAmountDash(bool amountIsEuro, bool showEuro, double x) {
  if (showEuro) return FormatAmount(amountIsEuro, true, x);
  return FormatAmount(amountIsEuro, false, x) + ",-";
}

double RoundUpToZeros(int zeros, bool amountIsEuro, double x) {
  if (zeros <= 0 || !std::isfinite(x)) return x;
  const double step = std::pow(10.0, zeros);
  const double y = Round0((amountIsEuro ? x * 100 : x) + step);
  // Replacing the last digits by zeros: drop the remainder (towards zero).
  const double raised = y - std::fmod(y, step);
  const double result = amountIsEuro ? raised / 100 : raised;
  return result == 0 ? 0.0 : result;
}

std::string FormatQuantity(double x, int decimals) { return FormatNumber(x, decimals); }

std::string FormatPlainNumber(double x, int decimals) {
  std::string text = FormatNumber(x, decimals);
  std::erase(text, '.');
  return text;
}

bool IsReadableAmount(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  bool comma = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !comma) {
      continue;
    } else if (c == ',' && !comma) {
      comma = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool exponent = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) exponent = true;
    if (!exponent) return false;
  }
  return i == text.size();
}

std::string FormatPercent(double x, int decimals) { return FormatNumber(x, decimals); }

double ParseAmount(std::string_view text) {
  text = TrimBlanks(text);
  std::string s;
  for (char c : text) {
    if (c == '.') continue;
    s += c == ',' ? '.' : c;
  }
  if (s.empty()) return 0;
  // Only a sign, digits, one decimal point and an exponent are a number;
  // from_chars alone would also take "inf", "nan" and hexadecimal forms.
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  const std::size_t mantissaStart = i;
  int digits = 0, points = 0;
  for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'); ++i) {
    if (s[i] == '.') {
      ++points;
    } else {
      ++digits;
    }
  }
  if (digits == 0 || points > 1) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == exponentStart) return 0;
  }
  if (i != s.size()) return 0;
  double value = 0;
  const char* first = s.data() + mantissaStart;
  const auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), value);
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value)) return 0;
  return s[0] == '-' ? -value : value;
}

long long DigitsToInt(std::string_view text) {
  text = TrimBlanks(text);
  // Unsigned arithmetic: an over-long text wraps instead of overflowing.
  unsigned long long value = 0;
  unsigned long long weight = 1;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const long long digit = static_cast<unsigned char>(*it) - '0';
    value += static_cast<unsigned long long>(digit) * weight;
    weight *= 10;
  }
  return static_cast<long long>(value);
}

}  // namespace valmor
