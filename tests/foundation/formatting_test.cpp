/*
 * Tests the number and currency helpers: FormatNumber with a comma for decimals and dots for
 * thousands, agreement of its fast path and of the buffer writer with FormatNumberExact, lire and
 * euro conversion, rounding up to round figures, and reading typed amounts. The shortcut test
 * sweeps hand-picked ties and 200000 generated values for every decimals count from -1 to 6.
 * FormatShownAmount reads the shared Display() setting, so each check sets showEuro right before
 * it.
 */
#include "foundation/formatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace valmor {
namespace {

TEST(FormatNumber, CommaDecimalsDotThousandsNoNegativeZero) {
  struct Case {
    double x;
    int decimals;
    const char* text;
  };
  // Ties round away from zero even where the binary value lies just below the tie: 2.675 gives
  // 2,68 and -2.5 gives -3. A result that rounds to zero loses its sign, so -0.001 prints 0,00.
  const Case cases[] = {
      {1234.5, 2, "1.234,50"},
      {1234567, 0, "1.234.567"},
      {0, 2, "0,00"},
      {-0.001, 2, "0,00"},
      {-0.4, 0, "0"},
      {-1234.5, 2, "-1.234,50"},
      {999.995, 2, "1.000,00"},
      {2.675, 2, "2,68"},
      {0.125, 2, "0,13"},
      {-2.5, 0, "-3"},
      {123, 0, "123"},
      {1000, 0, "1.000"},
      {12345678.9, 1, "12.345.678,9"},
      {0.5, 3, "0,500"},
      {1e15, 0, "1.000.000.000.000.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.x, c.decimals), c.text) << c.x;
}

// The shortcut for usual magnitudes must give the text of the general path
// for every value: ties written in few digits (0.005, 1.005, 2.675), values
// a hair beside a tie, the limits of the shortcut, and many generated values
// of every magnitude and bit pattern.
TEST(FormatNumber, ShortcutGivesTheTextOfTheGeneralPath) {
  std::vector<double> values = {0.005,
                                1.005,
                                2.675,
                                0.125,
                                0.0625,
                                0.045,
                                0.35,
                                1e15,
                                -0.0049,
                                -0.005,
                                0.5,
                                1.5,
                                2.5,
                                0.00005,
                                1.00005,
                                123456.78905,
                                999999999999.5,
                                999999999999.995,
                                1e12,
                                0,
                                -0.0,
                                5e-324,
                                1e-300,
                                4503599627370495.5,
                                1936.27,
                                1234567.0 / 1936.27,
                                0.1 + 0.2,
                                1e11 + 0.5,
                                99999.99995,
                                0.99995};
  // A fixed seed makes a failure repeat. Shifting by 11 leaves 53-bit mantissas, and the scaling
  // by 2 to the powers -40 to 45 covers magnitudes far beyond any amount.
  std::mt19937_64 random(20261212);
  std::uniform_int_distribution<int> exponent(-40, 45);
  for (int i = 0; i < 200000; ++i) {
    double x = 0;
    switch (i % 5) {
      case 0: {  // any bit pattern, NaN and infinity included
        const std::uint64_t bits = random();
        std::memcpy(&x, &bits, sizeof x);
        break;
      }
      case 1:
        x = std::ldexp(static_cast<double>(random() >> 11), exponent(random));
        break;
      case 2:  // amounts in cents and tenths of a mill, on and beside a tie
        // Thousandths plus 0.0005 sit on a tie at three decimals, for example 1234/1000 + 0.0005 =
        // 1.2345.
        x = static_cast<double>(random() % 2000000001) / 1000 + 0.0005;
        break;
      case 3:
        x = std::nextafter(static_cast<double>(random() % 20000001) / 10000 + 0.00005,
                           random() % 2 ? 1e300 : -1e300);
        break;
      default:  // whole lire and their euro values
        x = static_cast<double>(random() % 4000000000001ULL) / (random() % 2 ? 1 : 1936.27);
    }
    values.push_back(random() % 2 ? -x : x);
  }
  for (const double x : values) {
    for (int decimals = -1; decimals <= 6; ++decimals) {
      ASSERT_EQ(FormatNumber(x, decimals), FormatNumberExact(x, decimals))
          << std::hexfloat << x << " with " << decimals << " decimals";
      // The writers' form without a string: the same text, or nothing.
      char buffer[kNumberBufferSize];
      const std::string_view inBuffer = FormatNumberInBuffer(x, decimals, buffer);
      // An empty view means the buffer writer declined the value, which is allowed, but any text
      // it writes must match the exact path.
      if (!inBuffer.empty()) {
        ASSERT_EQ(inBuffer, FormatNumberExact(x, decimals))
            << std::hexfloat << x << " with " << decimals << " decimals";
      }
    }
  }
}

TEST(Currency, ConvertsAndRoundsForTheShownCurrency) {
  struct Case {
    bool isEuro, showEuro;
    double x, shown;
  };
  // Converting lire to shown euro divides by 1936.27 and rounds to cents, so 1000000 lire give
  // 516.46. Euro shown as lire are multiplied and rounded to whole lire, so 0.26 euro give 503
  // (503.43 rounded). Without conversion, lire round half away from zero.
  const Case cases[] = {
      {false, true, 1936.27, 1.00},   {true, false, 1.00, 1936}, {true, false, 0.26, 503},
      {true, true, 2.675, 2.68},      {false, false, 2.5, 3},    {false, false, -2.5, -3},
      {false, true, 1000000, 516.46},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(ToCurrency(c.isEuro, c.showEuro, c.x), c.shown) << c.x;
  }
}

TEST(Currency, FormatsAmountsWithAndWithoutDash) {
  EXPECT_EQ(FormatAmount(true, true, 1234.5), "1.234,50");
  EXPECT_EQ(FormatAmount(true, false, 1.0), "1.936");
  // Whole lire amounts get ,- in place of decimals, while euro amounts keep two decimals.
  EXPECT_EQ(FormatAmountDash(false, false, 1000), "1.000,-");
  EXPECT_EQ(FormatAmountDash(false, false, 1234567), "1.234.567,-");
  EXPECT_EQ(FormatAmountDash(true, true, 1234.5), "1.234,50");
  EXPECT_EQ(FormatAmount(true, true, -0.001), "0,00");

  Display().showEuro = true;
  EXPECT_EQ(FormatShownAmount(false, 1936.27), "1,00");
  Display().showEuro = false;
  EXPECT_EQ(FormatShownAmount(true, 1.0), "1.936");
}

TEST(RoundUpToZeros, RisesToTheNextRoundFigure) {
  struct Case {
    int zeros;
    bool isEuro;
    double x, result;
  };
  // For lire the result rises past x to the next multiple of 10 to the power zeros, even when x
  // already is one, so 12000 becomes 13000. Zeros of 0 or less return x unchanged. For euro, 3
  // zeros lift 123.45 to 130 and 2 zeros lift 99.99 to 100.
  const Case cases[] = {
      {0, false, 12345.67, 12345.67},
      {3, false, 12345, 13000},
      {3, false, 12000, 13000},
      {3, false, 13000, 14000},
      {3, true, 123.45, 130.00},
      {2, true, 99.99, 100.00},
      {-1, false, 77, 77},
      {1, false, 0, 10},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(RoundUpToZeros(c.zeros, c.isEuro, c.x), c.result) << c.zeros << " " << c.x;
  }
}

TEST(ParseAmount, ReadsTypedNumbersOrZero) {
  struct Case {
    const char* text;
    double value;
  };
  // Dots group thousands, the comma marks decimals, and an E exponent is read. Anything else gives
  // 0 rather than an error: letters, a second comma, hex, inf, nan, a bare sign or an exponent out
  // of range.
  const Case cases[] = {
      {"", 0},
      {" ", 0},
      {"1.000.000", 1000000},
      {"1.234,5", 1234.5},
      {" -12,25 ", -12.25},
      {"+3", 3},
      {"abc", 0},
      {"12,5,3", 0},
      {",5", 0.5},
      {"1,5E3", 1500},
      {"inf", 0},
      {"nan", 0},
      {"0x10", 0},
      {"12a", 0},
      {"-", 0},
      {"1e999", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseAmount(c.text), c.value) << c.text;
}

TEST(DigitsToInt, WeighsCharactersFromTheRight) {
  // Nothing is checked: each character adds its code minus '0', weighted by its place from the
  // right, and surrounding blanks are dropped, so 'a' adds 49 in the units.
  EXPECT_EQ(DigitsToInt(" 0042 "), 42);
  EXPECT_EQ(DigitsToInt(""), 0);
  EXPECT_EQ(DigitsToInt("12a"), 1 * 100 + 2 * 10 + ('a' - '0'));  // unchecked, as documented
}

}  // namespace
}  // namespace valmor
