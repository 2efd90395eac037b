#include "foundation/formula_number.h"

#include <charconv>

namespace valmor {

namespace {

// Up to 15 digits form an integer below 2^53, exact as a double, and so is
// every power of ten up to 10^15.
constexpr int kMaxShortcutDigits = 15;
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

std::optional<double> FormulaNumberValue(std::string_view text) {
  long long mantissa = 0;
  int digits = 0;
  int fractionDigits = 0;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + (c - '0');
      if (point) ++fractionDigits;
      if (++digits > kMaxShortcutDigits) return FormulaNumberValueExact(text);
    } else if ((c == ',' || c == '.') && !point) {
      point = true;
    } else {
      return FormulaNumberValueExact(text);
    }
  }
  if (digits == 0) return std::nullopt;
  // A single correctly rounded division: the same double from_chars gives.
  return static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
}

std::optional<double> FormulaNumberValueExact(std::string_view text) {
  if (text.empty() || text.size() > kMaxFormulaNumberChars) return std::nullopt;
  char buffer[kMaxFormulaNumberChars];
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '%') return std::nullopt;
    buffer[k] = c == ',' ? '.' : c;
  }
  double value = 0;
  const auto [end, error] =
      std::from_chars(buffer, buffer + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != buffer + text.size()) return std::nullopt;
  return value;
}

}  // namespace valmor
