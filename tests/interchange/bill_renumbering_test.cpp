/*
 * Checks BillRenumbering against a key format set globally by SetKeyFormat. Change(level) starts a
 * new heading at that level, and Position(base) hands out the next printed code, adding letters
 * while consecutive positions share a base code. The last test restores the four-level format at
 * its end, because the setting outlives each test.
 */
#include "interchange/bill_renumbering.h"

#include <gtest/gtest.h>

#include "foundation/active_code_structure.h"

namespace valmor::interchange {
namespace {

// Each step: a heading change (0 for none) and the position's base code.
TEST(BillRenumbering, CountersAndLettersStepByStep) {
  ASSERT_TRUE(SetKeyFormat("4M0SN2SN2SN2SN2"));
  BillRenumbering numbers(LevelCount());
  const struct {
    int change;
    const char* base;
    const char* code;     // printed
    const char* heading;  // printed heading code of level 3 after the change
  } steps[] = {
      {1, "", "01.01.01.01", "01.01.01.00"},
      {0, "", "01.01.01.02", "01.01.01.00"},
      {0, "01010109", "01.01.01.03A", "01.01.01.00"},
      {0, "01010109", "01.01.01.03B", "01.01.01.00"},
      {0, "01010110", "01.01.01.04A", "01.01.01.00"},
      {3, "", "01.01.02.01", "01.01.02.00"},
      {2, "01020101", "01.02.01.01A", "01.02.01.00"},
      {1, "", "02.01.01.01", "02.01.01.00"},
  };
  for (const auto& step : steps) {
    // Change 3 bumps the third level and restarts positions at 01; change 2 bumps the second level
    // and resets the third, so 01.01.02 is followed by 01.02.01.
    numbers.Change(step.change);
    EXPECT_EQ(CodeToPrint(numbers.Position(step.base)), step.code);
    EXPECT_EQ(CodeToPrint(numbers.HeadingCode(3)), step.heading);
  }
  EXPECT_EQ(CodeToPrint(numbers.HeadingCode(1)), "02.00.00.00");
  EXPECT_EQ(numbers.BaseCode(), CodeToStorage("2.1.1.1"));
}

TEST(BillRenumbering, ThreeLevelStructure) {
  ASSERT_TRUE(SetKeyFormat("3M0SN2sN2sN2"));
  BillRenumbering numbers(LevelCount());
  numbers.Change(1);
  EXPECT_EQ(CodeToPrint(numbers.Position("")), CodeToPrint(CodeToStorage("1.1.1")));
  numbers.Change(2);
  EXPECT_EQ(CodeToPrint(numbers.Position("")), CodeToPrint(CodeToStorage("1.2.1")));
  ASSERT_TRUE(SetKeyFormat("4M0SN2SN2SN2SN2"));
}

}  // namespace
}  // namespace valmor::interchange
