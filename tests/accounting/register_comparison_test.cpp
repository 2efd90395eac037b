// The register's comparison table computed from a small project: a variant's
// estimate against the quantities executed in two books and a rental list,
// the new prices after the variant, the label filter and the print currency.
#include <gtest/gtest.h>

#include "accounting/register.h"
#include "accounting/register_comparison.h"
#include "accounting/regm_fixture.h"
#include "store/new_prices.h"

namespace valmor::accounting {
namespace {

// Builds two estimate variants, entries in two books, one rental-list row and a new-price archive.
// Compare runs the register for the given options and passes its result to
// CompareRegisterWithVariant.
class RegisterComparisonTest : public RegmTest {
 protected:
  void SetUp() override {
    RegmTest::SetUp();
    description_ = std::make_unique<ProfileFile>(project_ / "beschr.ini");
    // Rows for 09010101 carry safety number 1, as the expected rows show.
    safety_ = {{1, "09010101", 0}};
    // Variant 0: E = 100, 50 (40 under "!A"), 10 and a safety position.
    Position("01010101", 10, {"=100"});
    // The labels split 50 into 40 under "!A" and 10 under "!B"; the "!A" filter case keeps only
    // the 40.
    Position("02010101", 2.5, {"!A", "=40", "!B", "=10"});
    Position("03010101", 4, {"=10"});
    Position("09010101", 20, {"=1"});
    // Variant 1 estimates only 01010101, at 120.
    Position("01010101", 10, {"=120"}, 1);
    // Executed: 01010101 70 + 50 = 120; 02010101 25 (20 under "!A") + 5
    // rented; 09010101 once; the new price 05010101 3 times at 7,50.
    Entry(1, "01010101", {"=70"}, 10, {2024, 3, 1}, 1);
    Entry(2, "02010101", {"!A", "=20", "!B", "=5"}, 2.5, {2024, 3, 2}, 1);
    Entry(1, "01010101", {"=50"}, 10, {2024, 4, 1}, 2);
    Entry(2, "09010101", {"=1"}, 20, {2024, 4, 2}, 2);
    Entry(3, "05010101", {"=3"}, 7.5, {2024, 4, 9}, 2);
    // Five rented units are added to 02010101's executed quantity (25 + 5 = 30), and the label
    // filter leaves them in.
    ListEntry(RegmKind::kRental, "", "02010101", 2.5, {{Day(2024, 3, 5), 5}});
    // 05010101 is in no variant, so it becomes a new-price row with estimate 0 and new-price
    // number 1.
    newPrices_.Add("05010101", 7.5);
  }

  RegisterComparison Compare(RegisterOptions options) {
    StatementSource statement{
        books_,        0, &lists_, store::kDayworkSlot, store::kRentalSlot, &safety_, {},
        *description_, {}};
    // Comparison is switched on here whatever the caller passed.
    options.comparison = true;
    const RegisterResult result = ComputeRegister(statement, options);
    EXPECT_EQ(result.status, StatementStatus::kOk);
    // The variants are read from massen_; lists, safety entries and new prices are passed
    // alongside.
    ComparisonSource source{massen_,  &lists_,    store::kDayworkSlot, store::kRentalSlot,
                            &safety_, &newPrices_};
    return CompareRegisterWithVariant(result, options, source);
  }

  std::unique_ptr<ProfileFile> description_;
  std::vector<store::SafetyEntry> safety_;
  store::TNewPrices newPrices_;
};

struct ExpectedRow {
  const char* code;
  double estimated, executed, difference;
  bool positive;
  double estimatedAmount, executedAmount, amountDifference;
  // A percent of 0 means the row must have no percentage at all.
  double percent;  // 0: none
  int safety = 0, newPrice = 0;
};

void ExpectRows(const RegisterComparison& comparison, const std::vector<ExpectedRow>& expected) {
  ASSERT_EQ(comparison.rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const RegisterComparisonRow& row = comparison.rows[i];
    const ExpectedRow& e = expected[i];
    SCOPED_TRACE(e.code);
    // Rows are expected to be numbered 1, 2, ... in table order.
    EXPECT_EQ(row.number, static_cast<int>(i) + 1);
    EXPECT_EQ(row.code, e.code);
    EXPECT_DOUBLE_EQ(row.estimated, e.estimated);
    EXPECT_DOUBLE_EQ(row.executed, e.executed);
    EXPECT_DOUBLE_EQ(row.difference, e.difference);
    EXPECT_EQ(row.positive, e.positive);
    EXPECT_DOUBLE_EQ(row.estimatedAmount, e.estimatedAmount);
    EXPECT_DOUBLE_EQ(row.executedAmount, e.executedAmount);
    EXPECT_DOUBLE_EQ(row.amountDifference, e.amountDifference);
    EXPECT_EQ(row.percent.has_value(), e.percent != 0);
    if (row.percent) {
      EXPECT_NEAR(*row.percent, e.percent, 1e-9);
    }
    EXPECT_EQ(row.safetyNumber, e.safety);
    EXPECT_EQ(row.newPriceNumber, e.newPrice);
  }
}

TEST_F(RegisterComparisonTest, EachPositionOfTheVariantAgainstWhatWasExecuted) {
  struct Case {
    const char* name;
    int variant;
    bool newPricesInVariant;
    bool euro;
    std::string filter;
    std::vector<ExpectedRow> rows;
  } cases[] = {
      {"original, euro, new prices after the variant",
       0,
       false,
       true,
       "",
       {// E = 100, X = 120: 20 more, 120 % of the estimate.
        {"01010101", 100, 120, 20, true, 1000, 1200, 200, 120},
        // E = 50, X = 25 + 5 rented: 20 less.
        {"02010101", 50, 30, 20, false, 125, 75, 50, 60},
        // Nothing executed: no percentage.
        {"03010101", 10, 0, 10, false, 40, 0, 40, 0},
        {"09010101", 1, 1, 0, true, 20, 20, 0, 100, 1},
        // A new price: E = 0, no percentage.
        {"05010101", 0, 3, 3, true, 0, 22.5, 22.5, 0, 0, 1}}},
      {"new prices already in the variant", 0, true, true, "", {}},
      {"variant 1, lire",
       1,
       true,
       false,
       "",
       // 1.200 EUR = 2.323.524 lire for both.
       {{"01010101", 120, 120, 0, true, 2323524, 2323524, 0, 100}}},
      {"label filter !A: estimate and books filtered, the rental list not",
       0,
       true,
       true,
       "!A",
       {{"02010101", 40, 25, 15, false, 100, 62.5, 37.5, 62.5}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegisterOptions options;
    options.statement = 2;
    options.showEuro = c.euro;
    options.comparisonVariant = c.variant;
    options.newPricesInVariant = c.newPricesInVariant;
    options.labelFilter = c.filter;
    // The first case gives 120 / 100 = 120 % and 30 / 50 = 60 %. In the filter case, 20 under "!A"
    // plus 5 rented = 25, and 25 / 40 = 62,5 %, with amounts 100 and 62,5 at 2,5. In lire, 1.200 x
    // 1936,27 = 2.323.524.
    const RegisterComparison comparison = Compare(options);
    EXPECT_EQ(comparison.status, StatementStatus::kOk);
    EXPECT_EQ(comparison.statement, 2);
    // The newest entry date up to statement 2 is entry 3 of book 2, 2024-04-09.
    EXPECT_EQ(comparison.date, (CalendarDate{2024, 4, 9}));
    EXPECT_TRUE(comparison.walkError.empty());
    if (c.rows.empty()) {
      // The same as the first case without its new-price row.
      ASSERT_EQ(comparison.rows.size(), 4u);
      EXPECT_EQ(comparison.rows.back().code, "09010101");
      continue;
    }
    ExpectRows(comparison, c.rows);
  }
}

TEST_F(RegisterComparisonTest, OnlyTheStatementsUpToNCount) {
  RegisterOptions options;
  options.statement = 1;
  const RegisterComparison comparison = Compare(options);
  // Up to statement 1 the new-price row is still there, with 0 executed.
  ASSERT_EQ(comparison.rows.size(), 5u);
  EXPECT_DOUBLE_EQ(comparison.rows[0].executed, 70);
  EXPECT_EQ(comparison.rows[0].positive, false);
  // Book 1 alone has 70 against the estimate's 100, so 30 short and not positive.
  EXPECT_DOUBLE_EQ(comparison.rows[0].difference, 30);
  EXPECT_DOUBLE_EQ(comparison.rows[4].executed, 0);
  // 2024-03-02 is the newest date in book 1.
  EXPECT_EQ(comparison.date, (CalendarDate{2024, 3, 2}));
}

TEST_F(RegisterComparisonTest, AnInvalidFilterEndsTheTableBeforeItsFirstRow) {
  StatementSource statement{
      books_, 0, &lists_, store::kDayworkSlot, store::kRentalSlot, &safety_, {}, *description_, {}};
  RegisterOptions options;
  options.statement = 2;
  const RegisterResult result = ComputeRegister(statement, options);
  // The filter is set only after the register is computed without it, so the error comes from the
  // comparison step alone.
  options.labelFilter = "A;B";
  ComparisonSource source{massen_,  &lists_,    store::kDayworkSlot, store::kRentalSlot,
                          &safety_, &newPrices_};
  const RegisterComparison comparison = CompareRegisterWithVariant(result, options, source);
  EXPECT_EQ(comparison.status, StatementStatus::kLabelFilterError);
  EXPECT_TRUE(comparison.rows.empty());
  // The status message is given in Italian here.
  EXPECT_EQ(PickText(StatementStatusMessage(comparison.status), Language::Italian),
            "Errore nella specifica delle sigle");
}

}  // namespace
}  // namespace valmor::accounting
