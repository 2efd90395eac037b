/*
 * Checks EvaluateFormula on lines without a resolver: precedence, number forms, signs, percent,
 * error positions and arithmetic without a finite result. Status is kFormulaOk, kFormulaError, or
 * the 1-based position where reading failed, which is one past the end when the line stops early
 * (2+ gives 3).
 */
#include "foundation/formula_evaluator.h"

#include <gtest/gtest.h>

#include <string>

namespace valmor {
namespace {

struct Case {
  std::string_view expression;
  int status;
  double value;
};

void ExpectCases(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    const FormulaResult r = EvaluateFormula(c.expression, "", nullptr);
    EXPECT_EQ(r.status, c.status) << '"' << c.expression << '"';
    // Values are compared only when both sides are ok, so a wrong status is reported once.
    if (c.status == kFormulaOk && r.ok()) {
      EXPECT_DOUBLE_EQ(r.value, c.value) << c.expression;
    }
  }
}

TEST(EvaluateFormula, PrecedenceAndAssociativity) {
  // ^ groups from the right, so 2^3^2 = 2^9 = 64. a!b is the b-th root of a (27!3 = 3) and binds
  // tighter than * and +, so 2+8!3 = 2+2 = 4.
  ExpectCases({
      {"2+3*4", kFormulaOk, 14},
      {"(2+3)*4", kFormulaOk, 20},
      {"2^3^2", kFormulaOk, 64},
      {"27!3", kFormulaOk, 3},
      {"10-2-3", kFormulaOk, 5},
      {"8/2/2", kFormulaOk, 2},
      {"2*3^2", kFormulaOk, 18},
      {"16!2*3", kFormulaOk, 12},
      {"2+8!3", kFormulaOk, 4},
      {"((2))", kFormulaOk, 2},
      {" 1 + 2 ", kFormulaOk, 3},
      {"2*(3+(4-1))/2", kFormulaOk, 6},
      {"-8!3", kFormulaOk, -2},
      {"2^-1", kFormulaOk, 0.5},
      {"1-(2-(3-4))", kFormulaOk, -2},
  });
}

TEST(EvaluateFormula, NumbersSignsAndPercent) {
  // Results round to two decimals, so 2/3 gives 0.67 and 1,005 gives 1.01. A leading minus belongs
  // to its operand, so -2^2 is 4. After an operator a sign may stand only right before a number,
  // so 2*-(3) and 2*- 3 fail.
  ExpectCases({
      {"2,5*4", kFormulaOk, 10},
      {"2.5*4", kFormulaOk, 10},
      {"50%", kFormulaOk, 0.5},
      {"200*16%", kFormulaOk, 32},
      {"1.000,5", kFormulaError, 0},
      {"5%0", kFormulaError, 0},
      {"-(2+3)", kFormulaOk, -5},
      {"-2^2", kFormulaOk, 4},
      {"2*-3", kFormulaOk, -6},
      {"+3", kFormulaOk, 3},
      {"2*+3", 3, 0},
      {"2*-(3)", kFormulaError, 0},
      {"1/3", kFormulaOk, 0.33},
      {"2/3", kFormulaOk, 0.67},
      {"2--3", kFormulaOk, 5},
      {".5", kFormulaOk, 0.5},
      {"2.", kFormulaOk, 2},
      {".", kFormulaError, 0},
      {"*2", kFormulaError, 0},
      {"--2", kFormulaError, 0},
      {"2*- 3", kFormulaError, 0},
      {" -(1)", kFormulaOk, -1},
      {"1,005", kFormulaOk, 1.01},
      {"-0,001", kFormulaOk, 0},
      {"A", kFormulaError, 0},
      {"2+]", kFormulaError, 0},
  });
}

TEST(EvaluateFormula, ErrorPositions) {
  // An unclosed ( or a surplus ) at the end gives kFormulaError rather than a position, while a )
  // met early reports where it stands.
  ExpectCases({
      {"", 1, 0},
      {"   ", 4, 0},
      {"2+", 3, 0},
      {"2 3", 3, 0},
      {"(2)3", 4, 0},
      {"2(3)", 2, 0},
      {")2(", 1, 0},
      {"(2+3", kFormulaError, 0},
      {"2a", 2, 0},
      {"2*/3", 3, 0},
      {"2)+(3", 2, 0},
      {"()", 2, 0},
      {"2+3=", 4, 0},
      {"x", 1, 0},
      {"2\t3", 2, 0},
      {"(2+3))", kFormulaError, 0},
      {"2 ^", 4, 0},
  });
}

TEST(EvaluateFormula, ArithmeticWithoutRealValueFails) {
  // Each of these would give an infinite, undefined or complex result, or needs a resolver for the
  // brackets.
  ExpectCases({
      {"1/0", kFormulaError, 0},
      {"1/(2-2)", kFormulaError, 0},
      {"-4!2", kFormulaError, 0},
      {"4!0", kFormulaError, 0},
      {"0^-1", kFormulaError, 0},
      {"10^400", kFormulaError, 0},
      {"-8^0,5", kFormulaError, 0},
      {"[1]", kFormulaError, 0},
  });
}

TEST(EvaluateFormula, DeepNestingIsRefusedAtTheOverflowingCharacter) {
  // Status 52 is the position of the first parenthesis past the allowed depth, and fifty levels
  // still pass.
  const std::string fifty = std::string(50, '(') + "1" + std::string(50, ')');
  EXPECT_EQ(EvaluateFormula(fifty, "", nullptr).status, kFormulaOk);
  const std::string tooDeep = std::string(60, '(') + "1" + std::string(60, ')');
  EXPECT_EQ(EvaluateFormula(tooDeep, "", nullptr).status, 52);
  const std::string longNumber(200, '1');
  EXPECT_EQ(EvaluateFormula(longNumber, "", nullptr).status, kFormulaError);
}

}  // namespace
}  // namespace valmor
