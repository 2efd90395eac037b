#include "foundation/formula_number.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace valmor {
namespace {

// Both reads give no value or bit-identical values.
void ExpectSameRead(std::string_view text) {
  const auto shortcut = FormulaNumberValue(text);
  const auto exact = FormulaNumberValueExact(text);
  ASSERT_EQ(shortcut.has_value(), exact.has_value()) << text;
  if (shortcut) ASSERT_EQ(std::memcmp(&*shortcut, &*exact, sizeof(double)), 0) << text;
}

TEST(FormulaNumberValue, ReadsDecimalsWithCommaOrPoint) {
  EXPECT_EQ(FormulaNumberValue("3,10"), 3.1);
  EXPECT_EQ(FormulaNumberValue("0.6"), 0.6);
  EXPECT_EQ(FormulaNumberValue(",5"), 0.5);
  EXPECT_EQ(FormulaNumberValue("5,"), 5.0);
  for (std::string_view bad : {"", ",", ".", "1,2,3", "1.2,3", "1%2", "%"}) {
    EXPECT_FALSE(FormulaNumberValue(bad)) << bad;
  }
  EXPECT_FALSE(FormulaNumberValue(std::string(65, '1')));
}

// Integer arithmetic up to 15 digits must give the double from_chars gives:
// the borders of the shortcut, values that are not exact in binary, and many
// generated texts of digits, points and stray characters.
TEST(FormulaNumberValue, ShortcutReadsWhatFromCharsReads) {
  std::vector<std::string> texts = {"999999999999999",
                                    "9999999999999999",
                                    "123456789012345,6",
                                    "0,0000000000000001",
                                    "0,1",
                                    "0,3",
                                    "2,675",
                                    "1,005",
                                    "000000000000000001",
                                    "00000000000000,5",
                                    "4503599627370497",
                                    "9007199254740993",
                                    "0,000000000000001",
                                    "123456789,123456",
                                    "1.7976931348623157",
                                    ","};
  std::mt19937 random(4242);
  const std::string_view characters = "01234567890123456789012345678901234567890,.%";
  for (int i = 0; i < 300000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 20);
    // Mostly digits with one separator; every fourth text may hold anything.
    const size_t choices = i % 4 == 0 ? characters.size() : characters.size() - 3;
    for (int k = 0; k < length; ++k) text += characters[random() % choices];
    if (i % 4 != 0 && length > 0) text[random() % length] = random() % 2 ? ',' : '.';
    texts.push_back(text);
  }
  for (const auto& text : texts) ExpectSameRead(text);
}

}  // namespace
}  // namespace valmor
