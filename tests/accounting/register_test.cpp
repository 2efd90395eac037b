// The accounting register computed from a small project: running numbers
// and carried totals across the books, the statement totals against the
// stored ones, and the closing chain with payments and guarantee.
#include <gtest/gtest.h>

#include "accounting/register.h"
#include "accounting/register_summary.h"
#include "accounting/regm_fixture.h"

namespace valmor::accounting {
namespace {

// Builds a project with two books, one safety entry and a rate of -10 %. Each helper makes a fresh
// source or options, so nothing carries over between calls except what is written to the
// description profile.
class RegisterTest : public RegmTest {
 protected:
  void SetUp() override {
    RegmTest::SetUp();
    description_ = std::make_unique<ProfileFile>(project_ / "beschr.ini");
    safety_ = {{1, "09010101", 0}};
    // Sets the percentage used as d in the closing chain: 111,01 x -10 %.
    percentages_.rate = -10;
    // Book 1: 0,5 x 10,01 = 5,005 -> 5,01 and 2 x 3 = 6: 11,01.
    Entry(1, "01010101", {"!A", "=0,5"}, 10.01, {2024, 3, 1}, 1);
    Entry(2, "02010101", {"!A", "=2"}, 3, {2024, 3, 9}, 1);
    // Book 2: 100 and a measured safety position of 20: 120.
    Entry(1, "01010101", {"!B", "=1"}, 100, {2024, 4, 1}, 2);
    Entry(2, "09010101", {"!B", "=1"}, 20, {2024, 4, 5}, 2);
  }

  StatementSource Source() {
    return {books_,   0,  &lists_,       store::kDayworkSlot, store::kRentalSlot,
            &safety_, {}, *description_, percentages_};
  }

  // Stores statement 1's computed totals in the description profile; the register compares its own
  // totals against these stored ones.
  void StoreStatement1() {
    StatementSource source = Source();
    StatementOptions options;
    options.statement = 1;
    ASSERT_TRUE(StoreStatement(*description_, 1, ComputeStatement(source, options)).has_value());
  }

  RegisterResult Compute(int n, bool paid = false, const std::string& filter = "") {
    StatementSource source = Source();
    RegisterOptions options;
    options.statement = n;
    options.paid = paid;
    options.labelFilter = filter;
    return ComputeRegister(source, options);
  }

  // Writes the payment and guarantee keys to section "anw" of the description profile; the values
  // stay there for later calls.
  void Set(const std::string& key, const std::string& value) {
    ASSERT_TRUE(description_->WriteString("anw", key, value));
  }

  // Gives the amount of the first total line of this kind, or nullopt when the chain has none.
  static std::optional<double> Line(const RegisterResult& result, TotalLineKind kind) {
    for (const auto& line : result.totals.lines)
      if (line.kind == kind) return line.amount;
    return std::nullopt;
  }

  std::unique_ptr<ProfileFile> description_;
  std::vector<store::SafetyEntry> safety_;
  StatementPercentages percentages_;
  // The scratch table is used only by the summary test.
  dbase::Engine scratchEngine_;
  store::TContabDB contab_{scratchEngine_};
};

TEST_F(RegisterTest, NumbersRunOnAcrossBooksAndEachStatementCarriesThePreviousTotal) {
  StoreStatement1();
  const RegisterResult result = Compute(2);
  ASSERT_EQ(result.status, StatementStatus::kOk);
  ASSERT_EQ(result.sections.size(), 2u);
  const RegisterSection& first = result.sections[0];
  const RegisterSection& second = result.sections[1];
  ASSERT_EQ(second.rows.size(), 2u);
  EXPECT_EQ(first.rows[1].number, 2);
  // Book 2's rows continue the running numbers after book 1's two rows.
  EXPECT_EQ(second.rows[0].number, 3);
  EXPECT_EQ(second.rows[1].number, 4);
  // The entry keeps its number within its own book while its running number is 4.
  EXPECT_EQ(second.rows[1].entry, 2);
  EXPECT_TRUE(second.rows[1].IsSafety());
  EXPECT_DOUBLE_EQ(first.rows[0].amount, 5.01);
  // The register's total of a statement is what the statement stored.
  EXPECT_DOUBLE_EQ(first.total, ReadStatementTotals(*description_, 1).work);
  EXPECT_DOUBLE_EQ(first.total, 11.01);
  EXPECT_DOUBLE_EQ(second.carried, 11.01);
  EXPECT_DOUBLE_EQ(second.total, 120);
  // The total up to statement 2 is 11,01 carried + 120 = 131,01.
  EXPECT_DOUBLE_EQ(second.upTo, 131.01);
  EXPECT_EQ(second.lastDate, (CalendarDate{2024, 4, 5}));
  // Entry 2 of book 2 is the listed safety code 09010101, so its 20 counts as the measured safety
  // amount.
  EXPECT_DOUBLE_EQ(result.measuredSafety, 20);
  EXPECT_TRUE(result.staleStatements.empty());
}

TEST_F(RegisterTest, TheClosingChainRunsDownToTheCreditAfterPaymentsAndGuarantee) {
  // W = 120 + 11,01 = 131,01; u = V = 20; d = round(111,01 x -10 %) = -11,10;
  // total = W + d = 119,91. Certificate 1: 9,00 paid, 0,50 withheld.
  struct Case {
    const char* name;
    bool paid;
    const char* rate;  // "abgarantie"; null: absent
    double payments, guaranteeBase, guarantee, credit;
  };
  const Case cases[] = {
      // A = 119,91 - 9 - 0,5 = 110,41; G = round(5,5205) = 5,52.
      {"default rate of 5 %", false, nullptr, 9, 110.41, -5.52, 104.89},
      {"no guarantee", false, "0.0", 9, 0, 0, 110.41},
      // Certificate 2 counts: P = 57,41, Q = 2,50, A = 60, G = 3.
      {"paid option counts certificate n", true, "5.0", 57.41, 60, -3, 57},
  };
  StoreStatement1();
  // Payments and amounts withheld for certificates 1 and 2, read by the chain from the profile.
  Set("betrag1", "9.0");
  Set("abgarantieimp1", "0.5");
  Set("betrag2", "48.41");
  Set("abgarantieimp2", "2.0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A written rate stays for the cases after it; the first case runs before any rate is written,
    // so it gets the default.
    if (c.rate != nullptr) Set("abgarantie", c.rate);
    const RegisterResult result = Compute(2, c.paid);
    EXPECT_DOUBLE_EQ(result.totals.work, 131.01);
    EXPECT_DOUBLE_EQ(*Line(result, TotalLineKind::kSafetyDeduction), -20);
    EXPECT_DOUBLE_EQ(result.totals.rate, -11.10);
    EXPECT_DOUBLE_EQ(result.totals.total, 119.91);
    EXPECT_DOUBLE_EQ(result.totals.payments, c.payments);
    EXPECT_DOUBLE_EQ(result.totals.credit, c.credit);
    EXPECT_DOUBLE_EQ(*Line(result, TotalLineKind::kCredit), c.credit);
    // With no guarantee the chain has no guarantee line, and the base is not checked.
    if (c.guarantee == 0) {
      EXPECT_FALSE(Line(result, TotalLineKind::kGuarantee).has_value());
    } else {
      EXPECT_DOUBLE_EQ(*Line(result, TotalLineKind::kGuaranteeBase), c.guaranteeBase);
      EXPECT_DOUBLE_EQ(*Line(result, TotalLineKind::kGuarantee), c.guarantee);
    }
  }
}

TEST_F(RegisterTest, AFilterMissingBookNLeavesAnEmptySectionButKeepsTheStoredTotals) {
  StoreStatement1();
  // Book 2's entries are labelled "!B", so "!A" leaves section 2 empty.
  const RegisterResult result = Compute(2, false, "!A");
  ASSERT_EQ(result.status, StatementStatus::kOk);
  EXPECT_TRUE(result.sections[1].rows.empty());
  EXPECT_DOUBLE_EQ(result.sections[1].total, 0);
  EXPECT_DOUBLE_EQ(result.sections[1].carried, 11.01);
  // The work line of the chain reads 0, but totals.work keeps statement 1's stored 11,01.
  EXPECT_DOUBLE_EQ(*Line(result, TotalLineKind::kWork), 0);
  EXPECT_DOUBLE_EQ(result.totals.work, 11.01);
}

TEST_F(RegisterTest, AStoredTotalThatNoLongerMatchesItsBookIsNamed) {
  // Statement 1 never printed: its stored total reads 0.
  EXPECT_EQ(Compute(2).staleStatements, std::vector<int>{1});
  StoreStatement1();
  EXPECT_TRUE(Compute(2).staleStatements.empty());
}

TEST_F(RegisterTest, BadRequestsComputeNothing) {
  // "A;B" is refused as a label filter.
  EXPECT_EQ(Compute(2, false, "A;B").status, StatementStatus::kLabelFilterError);
  // Statement 3 has no book, so nothing is computed.
  EXPECT_EQ(Compute(3).status, StatementStatus::kNoBook);
  // The filter is off again.
  EXPECT_EQ(Compute(2).sections[1].rows.size(), 2u);
}

TEST_F(RegisterTest, TheSummaryGivesEveryPositionALineForEachStatement) {
  // A position measured only in book 3 of 3: lines 1 and 2 with nothing,
  // its entry, then line 3 with the same sum.
  Entry(1, "03010101", {"=2"}, 7, {2024, 5, 2}, 3);
  Entry(2, "01010101", {"=0,5"}, 10.01, {2024, 5, 9}, 3);
  StatementSource source = Source();
  RegisterScratch scratch{contab_, project_, true};
  // Summary up to statement 3, without the lists; the book 3 entries run on as numbers 5 and 6.
  const SummaryResult result = ComputeRegisterSummary(source, {3, false}, scratch);
  ASSERT_EQ(result.status, StatementStatus::kOk);
  ASSERT_EQ(result.positions.size(), 4u);
  using K = SummaryLineKind;
  struct Expected {
    K kind;
    int statement, number;
    double quantity, amount;
  };
  struct Case {
    const char* key;
    std::vector<Expected> lines;
  } cases[] = {
      // 0,5 x 10,01 twice: 5,01 + 5,01 = 10,02 (not 1 x 10,01), plus 100.
      {"01010101",
       {{K::kEntry, 1, 1, 0.5, 5.01},
        {K::kStatement, 1, 0, 0.5, 5.01},
        {K::kEntry, 2, 3, 1, 100},
        {K::kStatement, 2, 0, 1.5, 105.01},
        {K::kEntry, 3, 6, 0.5, 5.01},
        {K::kStatement, 3, 0, 2, 110.02}}},
      {"02010101",
       {{K::kEntry, 1, 2, 2, 6},
        {K::kStatement, 1, 0, 2, 6},
        {K::kStatement, 2, 0, 2, 6},
        {K::kStatement, 3, 0, 2, 6}}},
      {"03010101",
       {{K::kStatement, 1, 0, 0, 0},
        {K::kStatement, 2, 0, 0, 0},
        {K::kEntry, 3, 5, 2, 14},
        {K::kStatement, 3, 0, 2, 14}}},
      {"sic 1",
       {{K::kStatement, 1, 0, 0, 0},
        {K::kEntry, 2, 4, 1, 20},
        {K::kStatement, 2, 0, 1, 20},
        {K::kStatement, 3, 0, 1, 20}}},
  };
  for (std::size_t p = 0; p < std::size(cases); ++p) {
    const Case& c = cases[p];
    const SummaryPosition& position = result.positions[p];
    SCOPED_TRACE(c.key);
    EXPECT_EQ(position.key, c.key);
    ASSERT_EQ(position.lines.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const SummaryLine& line = position.lines[i];
      EXPECT_EQ(line.kind, c.lines[i].kind) << i;
      EXPECT_EQ(line.statement, c.lines[i].statement) << i;
      // Only entry lines are checked for their running number.
      if (c.lines[i].kind == K::kEntry) EXPECT_EQ(line.number, c.lines[i].number) << i;
      EXPECT_DOUBLE_EQ(line.quantity, c.lines[i].quantity) << i;
      EXPECT_DOUBLE_EQ(line.amount, c.lines[i].amount) << i;
    }
  }
  // The statement 2 line of 01010101 is dated 2024-04-05, the last date of book 2, not the
  // position's own entry date.
  EXPECT_EQ(result.positions[0].lines[3].date, (CalendarDate{2024, 4, 5}));
}

}  // namespace
}  // namespace valmor::accounting
