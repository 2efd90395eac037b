#include "store/regis_pairs.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace valmor::store {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\0'))
    s.remove_suffix(1);
  return s;
}

bool IsBlank(std::string_view s) { return Trim(s).empty(); }

// A run of at most nine digits; anything else is no day number.
long ReadDayNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return 0;
  long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

double ReadQuantity(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// Eight digit characters, the first the most significant, as a number;
// false when any of them is no digit. Eight at once, as one 64-bit word.
bool ReadEightDigits(std::uint64_t x, long& value) {
  const std::uint64_t high = 0xF0F0F0F0F0F0F0F0ULL;
  const std::uint64_t zeros = 0x3030303030303030ULL;
  if ((x & high) != zeros || ((x + 0x0606060606060606ULL) & high) != zeros) return false;
  x -= zeros;
  x = (x * 10) + (x >> 8);
  x = (((x & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
       (((x >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
      32;
  value = static_cast<long>(x);
  return true;
}

// A group exactly as EncodeDatedQuantities writes it ("%7d %12.2f "): the
// day number right-aligned in seven places, a blank, the quantity with two
// decimals right-aligned in twelve, a blank. False for any other shape,
// which the general reading below takes. The quantity is the cents divided
// by 100, which rounds to the same double as reading the decimal text.
bool ReadWrittenGroup(std::string_view group, DatedQuantity& pair) {
  const char* g = group.data();
  if (g[7] != ' ' || g[20] != ' ' || g[17] != '.') return false;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  long day = 0;
  std::uint64_t word;
  std::memcpy(&word, g, sizeof word);
  // Seven digits (every date of the engine's range): "0" in front of them
  // makes eight; on a little-endian machine the first character is the
  // lowest byte.
  if constexpr (std::endian::native == std::endian::little) {
    if (!ReadEightDigits((word << 8) | '0', day)) day = -1;
  } else {
    day = -1;
  }
  if (day < 0) {
    int i = 0;
    while (i < 7 && g[i] == ' ') ++i;
    if (i == 7) return false;
    day = 0;
    for (; i < 7; ++i) {
      if (!digit(g[i])) return false;
      day = day * 10 + (g[i] - '0');
    }
  }
  int j = 8;
  std::memcpy(&word, g + 8, sizeof word);
  if constexpr (std::endian::native == std::endian::little) {
    // The leading blanks of the quantity, eight at a time.
    const std::uint64_t other = word ^ 0x2020202020202020ULL;
    j += other == 0 ? 8 : std::countr_zero(other) / 8;
  }
  while (j < 17 && g[j] == ' ') ++j;
  const bool negative = j < 17 && g[j] == '-';
  if (negative) ++j;
  if (j == 17 || !digit(g[18]) || !digit(g[19])) return false;
  long long cents = 0;
  for (; j < 17; ++j) {
    if (!digit(g[j])) return false;
    cents = cents * 10 + (g[j] - '0');
  }
  cents = cents * 100 + (g[18] - '0') * 10 + (g[19] - '0');
  const double quantity = static_cast<double>(cents) / 100.0;
  pair.dayNumber = day;
  pair.quantity = negative ? -quantity : quantity;
  return true;
}

}  // namespace

std::string EncodeDatedQuantities(const std::vector<DatedQuantity>& pairs) {
  std::string text;
  text.reserve(pairs.size() * kRegisGroupLength);
  char group[64];
  for (const auto& pair : pairs) {
    // Quantities beyond the field's twelve places would widen the group and
    // shift every later one; such values are clamped to what fits.
    double q = pair.quantity;
    if (q > 999999999.99) q = 999999999.99;
    if (q < -99999999.99) q = -99999999.99;
    long day = pair.dayNumber < 0 || pair.dayNumber > 9999999 ? 0 : pair.dayNumber;
    std::snprintf(group, sizeof group, "%7ld %12.2f ", day, q);
    text.append(group, kRegisGroupLength);
  }
  return text;
}

std::vector<DatedQuantity> DecodeDatedQuantities(std::string_view text) {
  std::vector<DatedQuantity> pairs;
  pairs.reserve(text.size() / kRegisGroupLength);
  for (size_t at = 0; at + kRegisGroupLength <= text.size(); at += kRegisGroupLength) {
    const std::string_view group = text.substr(at, kRegisGroupLength);
    DatedQuantity pair;
    if (ReadWrittenGroup(group, pair)) {
      pairs.push_back(pair);
      continue;
    }
    if (IsBlank(group)) break;
    const std::string_view body = Trim(group);
    const size_t blank = body.find(' ');
    pair.dayNumber = ReadDayNumber(body.substr(0, blank));
    if (blank != std::string_view::npos) pair.quantity = ReadQuantity(body.substr(blank + 1));
    pairs.push_back(pair);
  }
  return pairs;
}

std::string WithMemoPadding(std::string text) {
  if (text.size() % 256 == 0) text += ' ';
  return text;
}

std::string EncodePeriod(long firstDay, long lastDay) {
  char text[32];
  std::snprintf(text, sizeof text, "%7ld%7ld", firstDay, lastDay);
  return text;
}

bool DecodePeriod(std::string_view text, long& firstDay, long& lastDay) {
  if (text.size() != 14) return false;
  firstDay = ReadDayNumber(Trim(text.substr(0, 7)));
  lastDay = ReadDayNumber(Trim(text.substr(7, 7)));
  return true;
}

}  // namespace valmor::store
