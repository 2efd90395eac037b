// Numeric fields read back: the shortcut for plain fields must give the
// double from_chars gives, bit for bit, and everything else the old answer.
#include "platform/dbase/numeric_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace valmor::dbase {
namespace {

// The field read the long way: blanks and NULs trimmed, "+" dropped, commas
// as points, then from_chars; 0 for what does not read.
double ReadByFromChars(std::string text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\0')) text.erase(0, 1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  for (char& c : text) c = c == ',' ? '.' : c;
  double value = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return result.ec == std::errc() ? value : 0;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ParseNumeric, AgreesWithFromCharsOnEdgeCases) {
  for (const char* text :
       {"", "   ", "0", "-0", "-0.00", "  12.50", "12.", ".5", "-.5", "+3.25", "1,5", "1,5,3",
        "12.5abc", "1.2.3", "-", "+", ".", "999999999999999", "9999999999999999",
        "1234567890.12345", "0.1", "0.3", "2.675", "1e5", "  -123456.78", "12 34",
        "00000000000012.34", "123456789012.345678"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(SameBits(ParseNumeric(text), ReadByFromChars(text)));
  }
}

TEST(ParseNumeric, AgreesWithFromCharsOnWrittenFields) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-1e9, 1e9);
  std::uniform_int_distribution<int> decimals(0, 6);
  char field[64];
  for (int i = 0; i < 200000; ++i) {
    const int places = decimals(random);
    std::snprintf(field, sizeof field, "%20.*f", places, magnitude(random) / (i % 7 + 1));
    ASSERT_TRUE(SameBits(ParseNumeric(field), ReadByFromChars(field))) << field;
  }
}

}  // namespace
}  // namespace valmor::dbase
