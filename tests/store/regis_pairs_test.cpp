/*
 * Tests the memo text for dated quantities. Each pair becomes a 21-character group: a day number 7
 * wide, a space, a quantity right-aligned in 12 characters with two decimals, and a trailing
 * space. Decoding stops at a blank or short group, reads an unreadable field as 0 instead of
 * failing, and must give the same doubles as from_chars and strtod do for the same text. The tests
 * also check the memo padding and the 14-character period of two 7-wide fields.
 */
#include "store/regis_pairs.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace valmor::store {
namespace {

TEST(RegisPairs, TwoPairsAreTwoGroupsWithADecimalPoint) {
  const std::vector<DatedQuantity> pairs{{2453070, 2.5}, {2453071, 3}};
  const std::string text = EncodeDatedQuantities(pairs);
  EXPECT_EQ(text, "2453070         2.50 2453071         3.00 ");
  EXPECT_EQ(DecodeDatedQuantities(text), pairs);
  // Padding turns an empty text into one blank and adds one character to a text of 256. The
  // encoded pairs stay as they are.
  EXPECT_EQ(WithMemoPadding(""), " ") << "an entry without pairs stores one blank";
  EXPECT_EQ(WithMemoPadding(std::string(256, 'x')).size(), 257u);
  EXPECT_EQ(WithMemoPadding(text), text);
}

TEST(RegisPairs, ReadingStopsAtABlankOrShortGroupAndToleratesGarbage) {
  struct Case {
    std::string text;
    std::vector<DatedQuantity> pairs;
  };
  // In the cases, a leading blank group ends the reading, so the valid group after it is never
  // seen, and a trailing partial group is dropped. A field that does not read cleanly becomes 0
  // while the group is kept, and a sign or a leading dot is accepted.
  const std::vector<Case> cases{
      {" ", {}},
      {"", {}},
      {std::string(21, ' ') + "2453070         2.50 ", {}},
      {"2453070         2.50 2453071", {{2453070, 2.5}}},
      {"24x3070        abc   ", {{0, 0}}},
      {"2453070        -1.25 ", {{2453070, -1.25}}},
      {"99999999999999999999 ", {{0, 0}}},
      {"      5        12.5  ", {{5, 12.5}}},
      {"      5         1.25 ", {{5, 1.25}}},
      {"2453 70         1.25 ", {{2453, 0}}},
      {"245307x         1.25 ", {{0, 1.25}}},
      {"2453070    -    1.25 ", {{2453070, 0}}},
      {"2453070          .25 ", {{2453070, 0.25}}},
      {"2453070        +1.25 ", {{2453070, 1.25}}},
      {"2453070         -.25 ", {{2453070, -0.25}}},
      {"2453070        1.2.5 ", {{2453070, 0}}},
      {"2453070         1.2x ", {{2453070, 0}}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeDatedQuantities(c.text), c.pairs) << c.text;
}

// Quantities read back are the very doubles the general decimal reading
// gives for the stored text, whichever way the text is read.
TEST(RegisPairs, QuantitiesReadAsTheGeneralDecimalReadingDoes) {
  for (const char* quantity : {"2.68", "0.01", "-0.07", "0.10", "1234567.89", "999999999.99",
                               "-99999999.99", "1.5", "+3.25", "7", "1.005", "1e2"}) {
    // The quantity is right-aligned in 12 characters after the day and a space, which makes a full
    // 21-character group.
    std::string group =
        "2453070 " + std::string(12 - std::string(quantity).size(), ' ') + quantity + " ";
    std::string_view text = quantity;
    // The '+' is stripped because from_chars does not accept it. Fixed format refuses "1e2", so
    // that case expects 0, and the decoder must give 0 as well.
    if (text.front() == '+') text.remove_prefix(1);
    double expected = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), expected, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size()) expected = 0;
    const auto pairs = DecodeDatedQuantities(group);
    ASSERT_EQ(pairs.size(), 1u) << quantity;
    EXPECT_EQ(pairs[0].quantity, expected) << quantity;
  }
}

TEST(RegisPairs, WrittenQuantitiesReadBackAsTheirDecimalText) {
  // Every quantity the writer produces reads back as the double nearest to
  // its two-decimal text, as a decimal reader gives it.
  for (double q : {0.0, 0.01, 0.07, 0.1, 0.29, 1.15, 2.675, 8.0, 123.45, 1234567.89, 999999999.99,
                   -0.01, -3.0, -12.35, -99999999.99}) {
    char text[32];
    // Whatever rounding "%.2f" applies, the decoder must return the same double that strtod gives
    // for that text.
    std::snprintf(text, sizeof text, "%.2f", q);
    const auto read = DecodeDatedQuantities(EncodeDatedQuantities({{2453070, q}}));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].quantity, std::strtod(text, nullptr)) << text;
    EXPECT_EQ(read[0].dayNumber, 2453070);
  }
}

TEST(RegisPairs, PeriodIsFourteenCharacters) {
  EXPECT_EQ(EncodePeriod(2453070, 0), "2453070      0");
  long first = 1, last = 1;
  EXPECT_TRUE(DecodePeriod("2453070      0", first, last));
  EXPECT_EQ(first, 2453070);
  EXPECT_EQ(last, 0);
  // A text shorter than the 14 characters of a period is refused.
  EXPECT_FALSE(DecodePeriod("2453070", first, last));
}

}  // namespace
}  // namespace valmor::store
