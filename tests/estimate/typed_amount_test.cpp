/*
 * Checks that ReadTypedAmount reads comma decimals, dot thousands and surrounding spaces, and
 * gives no value for empty, lone minus, repeated separators or trailing text.
 */
#include <gtest/gtest.h>

#include "estimate/position_editing.h"

namespace valmor::estimate {
namespace {

TEST(TypedAmountTest, ReadsTheProgramsNumbersAndRefusesTheRest) {
  struct Case {
    const char* typed;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"12,5", 12.5},  {"1.234,56", 1234.56}, {" -3 ", -3.0}, {"0", 0.0},  {"1.000", 1000.0},
      {"", {}},        {"abc", {}},          {"1,2,3", {}},  {"1,5.0", {}}, {"12 m", {}},
      {"-", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto value = ReadTypedAmount(c.typed);
    // Presence is asserted first, so the comparison below dereferences only when both hold a
    // value.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) EXPECT_DOUBLE_EQ(*value, *c.value);
  }
}

}  // namespace
}  // namespace valmor::estimate
