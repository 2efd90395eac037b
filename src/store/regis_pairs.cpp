#include "store/regis_pairs.h"

#include <charconv>
#include <cstdio>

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

// The usual "%12.2f" text: an optional sign, up to fifteen digits with a point
// and two decimals. The hundredths as a whole number divided by 100 are the
// same double as the general reading (both are the correctly rounded
// quotient), without its cost. False for any other text.
bool ReadHundredths(std::string_view text, double& value) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.size() < 4 || text.size() > 16 || text[text.size() - 3] != '.') return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t point = text.size() - 3;
  long long hundredths = 0;
  for (std::size_t i = 0; i < point; ++i) {
    if (!digit(text[i])) return false;
    hundredths = hundredths * 10 + (text[i] - '0');
  }
  if (!digit(text[point + 1]) || !digit(text[point + 2])) return false;
  hundredths = hundredths * 100 + (text[point + 1] - '0') * 10 + (text[point + 2] - '0');
  value = static_cast<double>(negative ? -hundredths : hundredths) / 100;
  return true;
}

double ReadQuantity(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  if (ReadHundredths(text, value)) return value;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// A group as the writer makes it: the day number right-aligned in seven
// places, a blank, the quantity in the usual form right-aligned in twelve
// (its point always in the same place), a blank. Read in one pass over the
// fixed places, without trimming and searching, to the same values as the
// general reading; false for any other group.
bool ReadWrittenGroup(std::string_view group, DatedQuantity& pair) {
  const char* g = group.data();
  if (g[7] != ' ' || g[20] != ' ' || g[17] != '.') return false;
  const auto digit = [](char c, unsigned& value) {
    value = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
    return value <= 9;
  };
  std::size_t at = 0;
  while (at < 7 && g[at] == ' ') ++at;
  if (at == 7) return false;
  long day = 0;
  unsigned d = 0;
  for (; at < 7; ++at) {
    if (!digit(g[at], d)) return false;
    day = day * 10 + d;
  }
  at = 8;
  while (at < 17 && g[at] == ' ') ++at;
  const bool negative = g[at] == '-';
  if (negative) ++at;
  if (at >= 17) return false;  // no digit before the point
  long long hundredths = 0;
  for (; at < 17; ++at) {
    if (!digit(g[at], d)) return false;
    hundredths = hundredths * 10 + d;
  }
  unsigned tenth = 0, hundredth = 0;
  if (!digit(g[18], tenth) || !digit(g[19], hundredth)) return false;
  hundredths = hundredths * 100 + tenth * 10 + hundredth;
  // The hundredths divided by 100: the correctly rounded quotient, as
  // ReadHundredths gives it.
  pair = {day, static_cast<double>(negative ? -hundredths : hundredths) / 100};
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
  DecodeDatedQuantitiesInto(text, pairs);
  return pairs;
}

void DecodeDatedQuantitiesInto(std::string_view text, std::vector<DatedQuantity>& pairs) {
  pairs.clear();
  pairs.reserve(text.size() / kRegisGroupLength);
  for (size_t at = 0; at + kRegisGroupLength <= text.size(); at += kRegisGroupLength) {
    const std::string_view group = text.substr(at, kRegisGroupLength);
    if (ReadWrittenGroup(group, pairs.emplace_back())) continue;
    pairs.pop_back();
    if (IsBlank(group)) break;
    const std::string_view body = Trim(group);
    const size_t blank = body.find(' ');
    DatedQuantity pair;
    pair.dayNumber = ReadDayNumber(body.substr(0, blank));
    if (blank != std::string_view::npos) pair.quantity = ReadQuantity(body.substr(blank + 1));
    pairs.push_back(pair);
  }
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
