/*
 * Checks Round0 and Round2 on exact ties, near-ties and small negatives, and that a negative input
 * which rounds to zero comes out as positive zero.
 */
#include "foundation/rounding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace valmor {
namespace {

TEST(Rounding, HalfAwayFromZeroAfterBias) {
  struct Case { double in, round0, round2; };
  // 2.675 is stored slightly below the tie in binary, yet Round2 must still give 2.68.
  const Case cases[] = {
      {2.5, 3, 2.5},     {-2.5, -3, -2.5},  {2.675, 3, 2.68}, {-2.675, -3, -2.68},
      {1.0 / 3, 0, 0.33}, {2.0 / 3, 1, 0.67}, {0.0, 0, 0},     {-0.001, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Round0(c.in), c.round0) << c.in;
    EXPECT_DOUBLE_EQ(Round2(c.in), c.round2) << c.in;
  }
}

TEST(Rounding, NeverNegativeZero) {
  EXPECT_FALSE(std::signbit(Round2(-0.001)));
  EXPECT_FALSE(std::signbit(Round0(-0.2)));
}

}  // namespace
}  // namespace valmor
