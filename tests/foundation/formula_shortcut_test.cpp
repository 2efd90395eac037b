// EvaluateFormula takes a shortcut for lines of plain numbers, operators and
// parentheses; EvaluateFormulaGeneral reads every line the long way. Both
// must agree on every line: the same status (error position included) and
// the same value, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "foundation/active_code_structure.h"
#include "foundation/formula_evaluator.h"
#include "foundation/quantity_resolver.h"

namespace valmor {
namespace {

// Positions 1.1.1.1 to 1.1.1.3 of the default structure have quantities;
// every other code has none.
class ThreePositions : public QuantityResolver {
 public:
  References Kind() const override { return References::kPositions; }
  std::optional<double> PositionQuantity(std::string_view code) override {
    for (int i = 1; i <= 3; ++i) {
      if (code == CodeToStorage("1.1.1." + std::to_string(i))) return 1.25 * i;
    }
    return 0.0;
  }
};

// Empty when both evaluations agree, else what differs.
std::string Disagreement(std::string_view line, QuantityResolver* resolver) {
  const FormulaResult shortcut = EvaluateFormula(line, "1.1.1.9", resolver);
  const FormulaResult general = EvaluateFormulaGeneral(line, "1.1.1.9", resolver);
  if (shortcut.status == general.status &&
      std::bit_cast<uint64_t>(shortcut.value) == std::bit_cast<uint64_t>(general.value)) {
    return {};
  }
  return "\"" + std::string(line) + "\": status " + std::to_string(shortcut.status) + " / " +
         std::to_string(general.status) + ", value " + std::to_string(shortcut.value) + " / " +
         std::to_string(general.value);
}

class FormulaShortcut : public ::testing::Test {
 protected:
  void SetUp() override { SetKeyFormat(kDefaultKeyFormat); }
  ThreePositions resolver_;
};

TEST_F(FormulaShortcut, AgreesWithTheGeneralEvaluationOnTrickyLines) {
  const std::string_view lines[] = {
      // What texts hold.
      "2*(3,10+4,25)*2,80", "3,14*0,6^2*4", "12", "[01.02.03.01]*2", "[1.1.1.2]*2", "10,25-0,5*2",
      "120*16%", "(1+2)*(3,5-1,25)/2", "12,40*3,15", "2*1,5*3+2*4,2*3",
      // Signs: at the start, after operators, before parentheses.
      "-2", "+2", "-(2+3)*2", " -(1)", "-(2)^2", "- (2)", "-0", "-0^-1", "2*-3", "2--3", "2*+3",
      "2*-(3)", "--2", "-", "+", "-2^2", "2^-1", "2^-0,5", "-8^0,5", "(-2)^2", "(-8)^3", "2- -3",
      // Numbers: points, commas, lengths, blanks.
      ".5", "5.", ",", ".", "1,2,3", "1.2.3", "1,2.3", "0,1+0,2", "999999999999999",
      "9999999999999999", "123456789012345,6", "0,000000000000001", "0,0000000000000001",
      "00000000000000000001", "1 2", "1, 5", "1 ,5", "12345678901234567890123456789",
      std::string_view("1e5"), "0x10", "1_000",
      // Percent and roots.
      "50%", "5%0", "5%%", "5%,", "5%.5", "%", "2*5,%", "-5%", "2*-5%", "(5%)",
      "5% 2", "5%+1", "1,5%^2", "-(5%)", "0,1%", "1234567890123456%", "27!3", "-8!3", "-4!2", "4!0", "2!0,5",
      // Operators in the wrong places, parentheses out of balance.
      "", " ", "   ", "2+", "2 3", "(2)3", "2(3)", ")2(", "(2+3", "(2+3))", "()", "(", ")", "2*/3",
      "2)+(3", "*2", "/2", "^2", "2^", "2 ^", "2^^3", "((2))", "(((1+2)*3)-4)", "2+3=", "x", "2a",
      "2\t3", "\t2",
      // Arithmetic without a finite value.
      "1/0", "1/(2-2)", "0/0", "0^-1", "10^400", "999999999999999^999999999999999",
      "1/999999999999999^99", "0^0", "2^3^2", "10-2-3", "8/2/2", "1/3", "2/3", "1,005", "-0,001",
      "0,005", "-0,005", "0,015", "2,675", "1,115*3",
      // References.
      "[1.1.1.1]", "[1.1.1.1]+[1.1.1.3]*2", "[1.1.1.9]", "[", "]", "[]", "[1.1.1.1", "2+]",
      "2[1.1.1.1]", "[1.1.1.1]2", "-[1.1.1.1]"};
  for (QuantityResolver* resolver : {static_cast<QuantityResolver*>(nullptr),
                                     static_cast<QuantityResolver*>(&resolver_)}) {
    for (const std::string_view line : lines) EXPECT_EQ(Disagreement(line, resolver), "");
  }
}

TEST_F(FormulaShortcut, AgreesWithTheGeneralEvaluationOnDeepAndLongLines) {
  for (int depth : {49, 50, 51, 52, 60}) {
    const std::string nested = std::string(depth, '(') + "1" + std::string(depth, ')');
    EXPECT_EQ(Disagreement(nested, nullptr), "");
    EXPECT_EQ(Disagreement("-" + nested, nullptr), "");
    std::string chain = "1";
    for (int i = 0; i < depth; ++i) chain += i % 2 ? "+(1" : "*(2";
    chain += std::string(depth, ')');
    EXPECT_EQ(Disagreement(chain, nullptr), "");
    std::string rising = "1";  // every operator waits for the next, higher one
    for (int i = 0; i < depth; ++i) rising += "+2*3^1";
    EXPECT_EQ(Disagreement(rising, nullptr), "");
  }
  EXPECT_EQ(Disagreement(std::string(200, '1'), nullptr), "");
  EXPECT_EQ(Disagreement(std::string(65, '9'), nullptr), "");
}

// Random lines: mostly well formed (numbers, operators, parentheses, signs,
// percent, roots, references and blanks) with some characters then changed,
// dropped or added, so that every kind of error turns up as well.
class LineMaker {
 public:
  explicit LineMaker(unsigned seed) : random_(seed) {}

  std::string Line() {
    std::string line;
    if (Chance(10)) line += ' ';
    if (Chance(15)) line += Chance(2) ? "-(" : "-";
    Expression(line, 0);
    const int edits = Chance(3) ? Below(4) : 0;
    for (int k = 0; k < edits && !line.empty(); ++k) {
      const size_t at = static_cast<size_t>(Below(static_cast<int>(line.size())));
      const char c = kAlphabet[Below(sizeof kAlphabet - 1)];
      switch (Below(3)) {
        case 0:
          line[at] = c;
          break;
        case 1:
          line.erase(at, 1);
          break;
        default:
          line.insert(at, 1, c);
      }
    }
    return line;
  }

 private:
  static constexpr char kAlphabet[] = " !%()*+,-./[]^0123456789A\t";

  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool Chance(int oneIn) { return Below(oneIn) == 0; }

  void Blanks(std::string& line) {
    if (Chance(6)) line.append(static_cast<size_t>(1 + Below(2)), ' ');
  }

  void Number(std::string& line) {
    const int digits = Chance(20) ? 14 + Below(8) : 1 + Below(4);
    const int point = Chance(2) ? Below(digits + 1) : -1;
    for (int d = 0; d < digits; ++d) {
      if (d == point) line += Chance(2) ? ',' : '.';
      line += static_cast<char>('0' + (Chance(4) ? 0 : Below(10)));
    }
    if (point == digits) line += ',';
    if (Chance(25)) line += Chance(2) ? ',' : '.';  // a second point, or a bare one
    if (Chance(12)) line += '%';
  }

  void Operand(std::string& line, int depth) {
    Blanks(line);
    const int kind = Below(20);
    if (kind < 3 && depth < 6) {
      line += '(';
      Expression(line, depth + 1);
      Blanks(line);
      line += ')';
    } else if (kind == 3) {
      line += "[1.1.1." + std::to_string(Below(4) + 1) + "]";
    } else {
      if (Chance(8)) line += '-';
      Number(line);
    }
    Blanks(line);
  }

  void Expression(std::string& line, int depth) {
    static constexpr char kOperators[] = "+-*/^!++--**//^^";
    Operand(line, depth);
    const int operators = Below(depth == 0 ? 6 : 3);
    for (int k = 0; k < operators; ++k) {
      line += kOperators[Below(sizeof kOperators - 1)];
      Operand(line, depth);
    }
  }

  std::mt19937 random_;
};

TEST_F(FormulaShortcut, AgreesWithTheGeneralEvaluationOnRandomLines) {
  LineMaker maker(20261212);
  constexpr int kLines = 300000;
  int failures = 0;
  int evaluated = 0;  // lines with a value: the generator makes both kinds
  for (int n = 0; n < kLines && failures < 20; ++n) {
    const std::string line = maker.Line();
    QuantityResolver* resolver = n % 4 == 0 ? &resolver_ : nullptr;
    const std::string difference = Disagreement(line, resolver);
    if (!difference.empty()) {
      ADD_FAILURE() << difference;
      ++failures;
    }
    if (EvaluateFormulaGeneral(line, "", resolver).ok()) ++evaluated;
  }
  EXPECT_GT(evaluated, kLines / 5);
  EXPECT_LT(evaluated, kLines * 4 / 5);
}

}  // namespace
}  // namespace valmor
