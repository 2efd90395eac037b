/*
 * Tests turning positions into chapter sums, summary rows, comparisons of two variants, and totals
 * computed from a variant's percentage settings. SumsTest writes positions with Put and reads sums
 * back through BuildVariantSums and SummaryRows, with Lines flattening rows to text. The
 * Percentages tests read and write a profile text in memory. The cost summary cases run
 * ComputeCostSummary over one parameter row each.
 */
#include "estimate/cost_summary.h"
#include "estimate/position_list.h"
#include "estimate/safety_costs.h"
#include "estimate/variant_sums.h"
#include "estimate_fixture.h"

namespace valmor::estimate {
namespace {

class SumsTest : public EstimateTest {
 protected:
  // Chapter 01 worth 1.000,00 and chapter 02 worth 500,00; chapter 98 20,00.
  void TwoChapters() {
    // 100*4 + 300*2 gives chapter 01 its 1.000,00, 50*10 gives chapter 02 its 500,00, and 20*1
    // gives chapter 98 its 20,00.
    Put("01.01.01.01", 100, {"=4"});
    Put("01.01.02.01", 300, {"=2"});
    Put("02.01.01.01", 50, {"=10"});
    Put("98.01.01.01", 20, {"=1"});
  }

  // Joins code, text and a two-decimal amount with "|", so a whole summary compares as a list of
  // strings.
  static std::vector<std::string> Lines(const std::vector<TSummaryRow>& rows) {
    std::vector<std::string> lines;
    for (const auto& row : rows)
      lines.push_back(row.code + "|" + row.text + "|" + FormatNumber(row.amount, 2));
    return lines;
  }
};

// A heading's amount stands in a column set by its depth: chapter in 5, its child in 4, grandchild
// in 3; the last argument false leaves chapter 98 out, so the total is 1.000 + 500 = 1.500.
TEST_F(SumsTest, HeadingAmountsStandInTheirLevelsColumn) {
  TwoChapters();
  TTreeRows sums;
  ASSERT_TRUE(BuildVariantSums(sums, 0, source_, false));
  const TTreeNode* chapter = sums.Top(0);
  EXPECT_EQ(chapter->Value(5), "1.000,00");
  EXPECT_EQ(chapter->Child(0)->Value(4), "1.000,00");
  EXPECT_EQ(chapter->Child(0)->Child(1)->Value(3), "600,00");
  EXPECT_EQ(sums.TopCount(), 2) << "chapter 98 left out";
  EXPECT_EQ(Lines(SummaryRows(sums, SafetyCosts(massen_, 0))),
            (std::vector<std::string>{"|Gesamt|1.500,00"}));

  ASSERT_TRUE(BuildVariantSums(sums, 0, source_, true));
  EXPECT_EQ(sums.TopCount(), 3);
}

// Code 02010101 is marked as safety and rewritten to 50*2 = 100, with 40*10 = 400 added; the total
// becomes 1.000 + 100 + 400 = 1.500, and works are that minus the 100 of safety, shown on its own
// row coded SIC.
TEST_F(SumsTest, SafetyCostsSplitTheTotal) {
  TwoChapters();
  massen_.SafetyAdd("02010101", 50);
  Put("02.01.01.01", 50, {"=2"});  // safety worth 100,00, chapter 02 now 100,00
  Put("02.01.01.02", 40, {"=10"});
  TTreeRows sums;
  ASSERT_TRUE(BuildVariantSums(sums, 0, source_, false));
  EXPECT_EQ(Lines(SummaryRows(sums, SafetyCosts(massen_, 0))),
            (std::vector<std::string>{"|Gesamt|1.500,00", "|Gesamt Arbeiten|1.400,00",
                                      "SIC|Sicherheitsmaßnahmen|100,00"}));
}

// Headings of a copied position list are filled by CopyHeadingSums; both trees are walked in step
// with First and Next, comparing code and amount node by node, after their node counts are
// compared.
TEST_F(SumsTest, CopiedHeadingsAddTheShownTotals) {
  TwoChapters();
  TTreeRows list, copied, built;
  ASSERT_TRUE(BuildPositionList(list, 0, source_));
  CopyHeadingSums(list, copied);
  ASSERT_TRUE(BuildVariantSums(built, 0, source_, true));
  EXPECT_EQ(copied.NodeCount(), built.NodeCount());
  for (const TTreeNode *a = copied.First(), *b = built.First(); a && b;
       a = copied.Next(a), b = built.Next(b)) {
    EXPECT_EQ(a->Value(kColCode), b->Value(kColCode));
    EXPECT_DOUBLE_EQ(RowAmount(*a), RowAmount(*b)) << a->Value(kColCode);
  }
}

// Variant 0 has 100*1 = 100, and variant 2 has 100*2 + 30*1 = 230, so the difference is 130; a
// position only in variant 2 shows 0,00, 30,00 and 30,00.
TEST_F(SumsTest, ComparisonShowsBothVariantsAndTheirDifference) {
  Put("01.01.01.01", 100, {"=1"});
  Put("01.01.01.01", 100, {"=2"}, 2);
  Put("01.01.01.02", 30, {"=1"}, 2);
  TTreeRows rows;
  ASSERT_TRUE(BuildVariantComparison(rows, 0, 2, source_, true));
  const TTreeNode* onlyInTwo = FindNodeByCode("01.01.01.02", rows);
  ASSERT_NE(onlyInTwo, nullptr);
  // Depth 3: cells 3, 8 and 13; labels in 2, 7 and 12.
  EXPECT_EQ(onlyInTwo->Value(3), "0,00");
  EXPECT_EQ(onlyInTwo->Value(8), "30,00");
  EXPECT_EQ(onlyInTwo->Value(13), "30,00");
  EXPECT_EQ(onlyInTwo->Value(2), "Var. 0");
  EXPECT_EQ(onlyInTwo->Value(7), "Var. 2");
  EXPECT_EQ(onlyInTwo->Value(12), "Diff.");
  // The last top row is the total; its three amounts stand five columns apart, in 6, 11 and 16,
  // like the position's 3, 8 and 13.
  const TTreeNode* total = rows.Top(rows.TopCount() - 1);
  EXPECT_EQ(total->Value(kColText), "Gesamt");
  EXPECT_EQ(total->Value(6), "100,00");
  EXPECT_EQ(total->Value(11), "230,00");
  EXPECT_EQ(total->Value(16), "130,00");
  // For 2 and 3, every variant from 0 to 3 except 2 is offered.
  EXPECT_EQ(ComparableVariants(2, 3), (std::vector<int>{0, 1, 3}));
}

TEST_F(SumsTest, InvalidFilterKeepsTheSums) {
  TwoChapters();
  TTreeRows sums;
  ASSERT_TRUE(BuildVariantSums(sums, 0, source_, true));
  const size_t before = sums.NodeCount();
  // A filter that fails makes the build return false and leaves the earlier tree's node count as
  // it was.
  EXPECT_FALSE(BuildVariantSums(sums, 0, source_, true, "AB;CD"));
  EXPECT_EQ(sums.NodeCount(), before);
}

// var2 has no iva, so it takes var0's 10 and var0's nullen 3, but keeps its own anmerkung;
// "01022004" is read day, month, year, giving 1 February 2004.
TEST(Percentages, VariantWithoutOwnRatesUsesTheInitialOnesButKeepsItsLabel) {
  auto file = ProfileFile::FromText(
      "[var0]\r\niva=10.000\r\nnullen=3\r\nanmerkung=Ursprung\r\n"
      "[var2]\r\nanmerkung=Zweite\r\nangelegt=01022004\r\n");
  const TPercentages second = LoadPercentages(file, 2);
  EXPECT_DOUBLE_EQ(second.iva, 10);
  EXPECT_EQ(second.anmerkung, "Zweite");
  EXPECT_EQ(second.nullen, 3);
  EXPECT_EQ(second.angelegt, (CalendarDate{2004, 2, 1}));

  TPercentages own = second;
  own.iva = 22;
  own.techSpesenBetrag = 1234.5;
  own.nullen = 5;
  // Saved amounts are written with three decimals, 1234.5 becoming "1234.500", and nullen is not
  // written for variant 2, so the reload yields var0's 3 again.
  ASSERT_TRUE(SavePercentages(file, 2, own));
  EXPECT_EQ(file.ReadString("var2", "techspesenbetr"), "1234.500");
  EXPECT_FALSE(file.HasKey("var2", "nullen"));
  own.nullen = 3;  // only the initial estimate keeps it
  EXPECT_EQ(LoadPercentages(file, 2), own);
  // Saving variant 2 left var0's iva of 10.
  EXPECT_DOUBLE_EQ(LoadPercentages(file, 0).iva, 10);
}

// Default percentages pass; a percent and an amount of technical expenses together are refused,
// and a safety percent calls for confirmation.
TEST(Percentages, SavingChecks) {
  TPercentages p;
  EXPECT_EQ(CheckPercentages(p), TPercentagesCheck::kOk);
  p.techSpesen = 10;
  p.techSpesenBetrag = 500;
  EXPECT_EQ(CheckPercentages(p), TPercentagesCheck::kBothTechnicalExpenses);
  p.techSpesenBetrag = 0;
  p.sicherheit = 3;
  EXPECT_EQ(CheckPercentages(p), TPercentagesCheck::kConfirmSafetyPercent);
}

// One cost case: its name for the test name, the inputs and percentages, and the expected safety,
// works, disposal and total.
struct SummaryCase {
  const char* name;
  TCostInputs in;
  TPercentages p;
  double safety, works, disposal, total;
};

class CostSummaryCases : public ::testing::TestWithParam<SummaryCase> {};

// Each amount must match within 0.001.
TEST_P(CostSummaryCases, Amounts) {
  const SummaryCase& c = GetParam();
  const TCostSummary s = ComputeCostSummary(c.in, c.p);
  EXPECT_NEAR(s.safety, c.safety, 0.001);
  EXPECT_NEAR(s.worksAmount, c.works, 0.001);
  EXPECT_NEAR(s.disposal, c.disposal, 0.001);
  EXPECT_NEAR(s.total, c.total, 0.001);
}

// Default percentages with only the VAT rate set; Vat(10) on works of 1000 gives disposal 100 and
// total 1100.
TPercentages Vat(double iva) {
  TPercentages p;
  p.iva = iva;
  return p;
}
// Default percentages with only the safety percent set; 3 % of 1000 adds 30 to the works, giving
// 1030.
TPercentages SafetyPercent(double percent) {
  TPercentages p;
  p.sicherheit = percent;
  return p;
}
// Default percentages with only nullen and rundung set; in "zeros", 1.247.000 minus the works of
// 1.234.567,89 leaves the disposal of 12.432,11.
TPercentages Rounded(int zeros, double contingencies) {
  TPercentages p;
  p.nullen = zeros;
  p.rundung = contingencies;
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Framework, CostSummaryCases,
    ::testing::Values(SummaryCase{"plain", {1000}, {}, 0, 1000, 0, 1000},
                      SummaryCase{"vat", {1000}, Vat(10), 0, 1000, 100, 1100},
                      // Safety positions are deducted from the auction base, not from the works.
                      SummaryCase{"positions", {1500, 0, 0, 100}, Vat(10), -100, 1500, 150, 1650},
                      SummaryCase{"percent added", {1000}, SafetyPercent(3), 30, 1030, 0, 1030},
                      SummaryCase{"percent deducted",
                                  {1000, 0, 0, 0, true, false, true},
                                  SafetyPercent(3),
                                  -30,
                                  1000,
                                  0,
                                  1000},
                      SummaryCase{"chapter 98", {1000, 200, 50}, Vat(10), 0, 1000, 370, 1370},
                      // 1.234.567,89 + 1 % is 1.246.913,57; raised to the next 1.000,00.
                      SummaryCase{
                          "zeros", {1234567.89}, Rounded(5, 1), 0, 1234567.89, 12432.11, 1247000}),
    [](const auto& info) {
      // Test names may not hold spaces, so "percent added" becomes "percent_added".
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
}  // namespace valmor::estimate
