// A progress statement computed from a small project: books, lists and the
// description file's stored totals and certificates.
#include <gtest/gtest.h>

#include <map>

#include "accounting/regm_fixture.h"
#include "accounting/statement.h"
#include "platform/files/file_ops.h"

namespace valmor::accounting {
namespace {

// Adds to RegmTest a ProfileFile on the project's beschr.ini, along with the safety list and
// percentages that each Compute passes on.
class StatementTest : public RegmTest {
 protected:
  void SetUp() override {
    RegmTest::SetUp();
    description_ = std::make_unique<ProfileFile>(project_ / "beschr.ini");
  }

  // One entry of `book` with the quantity `q` (a calculation line).
  void Measure(int book, int number, const std::string& code, const std::string& q, double price,
               CalendarDate date = {2024, 3, 1}) {
    // The quantity is written as the calculation line "=q", so it is evaluated like any typed
    // line.
    Entry(number, code, {"=" + q}, price, date, book);
  }
  // An entry of daywork list `list` of `statement`: quantity x price.
  void Daywork(int statement, int list, const std::string& name, double quantity, double price,
               CalendarDate date = {2024, 4, 2}) {
    // Each list entry gets a single dated pair equal to its quantity, so the list is worth
    // quantity x price.
    store::TRegie entry;
    entry.statement = statement;
    entry.list = list;
    entry.name = name;
    entry.code = "1";
    entry.price = price;
    entry.quantity = quantity;
    entry.pairs = {{DateToEngine(date), quantity}};
    ASSERT_TRUE(lists_.Write(entry, store::kDayworkSlot));
  }

  // Every statement reads book slot 0's books, the daywork and rental slots of lists_, the
  // fixture's safety entries, the description file and the percentages; the options choose the
  // statement, summing, final mode and label filter.
  StatementResult Compute(int statement, bool summing, const std::string& filter = "",
                          bool final = false) {
    StatementSource source{books_,   0,  &lists_,       store::kDayworkSlot, store::kRentalSlot,
                           &safety_, {}, *description_, percentages_};
    StatementOptions options;
    options.statement = statement;
    options.summing = summing;
    options.final = final;
    options.labelFilter = filter;
    return ComputeStatement(source, options);
  }

  // Returns the first line of that kind, counting a line without an amount as 0, and fails the
  // test when none exists.
  static double Line(const StatementResult& result, TotalLineKind kind) {
    for (const auto& line : result.totals.lines)
      if (line.kind == kind) return line.amount.value_or(0);
    ADD_FAILURE() << "no line of that kind";
    return 0;
  }

  // Every file of the project with its bytes.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(project_)) {
      files[item.path().filename().string()] = *files::ReadWholeFile(item.path());
    }
    return files;
  }

  std::unique_ptr<ProfileFile> description_;
  std::vector<store::SafetyEntry> safety_;
  StatementPercentages percentages_;
};

TEST_F(StatementTest, SummingMergesAPositionOfTwoBooksWithRoundedEntryAmounts) {
  // 0,5 x 10,01 = 5,005 gives 5,01 per entry: the position is worth 10,02
  // in the statement, the register and the certificate alike (not 10,01).
  Measure(1, 1, "01010101", "0,5", 10.01);
  Measure(2, 1, "01010101", "0,5", 10.01);
  Measure(2, 2, "02010101", "2", 3, {2024, 5, 7});

  // Summed: 10.02 plus book 2's 2 x 3 = 6 makes 16.02, and the latest entry, 7 May, gives
  // lastDate.
  const StatementResult summed = Compute(2, true);
  ASSERT_EQ(summed.status, StatementStatus::kOk);
  ASSERT_EQ(summed.positions.rows.size(), 2u);
  const StatementPosition& a = summed.positions.rows[0];
  EXPECT_EQ(a.key, "01010101");
  EXPECT_DOUBLE_EQ(a.quantity, 1.0);
  EXPECT_DOUBLE_EQ(a.quantityThis, 0.5);
  EXPECT_DOUBLE_EQ(a.amount, 10.02);
  EXPECT_DOUBLE_EQ(a.unitPrice, 10.01);
  // Book 2 alone is 5.01 + 6 = 11.01.
  EXPECT_DOUBLE_EQ(summed.totals.work, 16.02);
  // What is stored is book 2 alone.
  EXPECT_DOUBLE_EQ(summed.toStore.work, 11.01);
  EXPECT_EQ(summed.lastDate, (CalendarDate{2024, 5, 7}));

  // Without summing: book 2's positions, then statement 1's stored total.
  ASSERT_TRUE(StoreStatement(*description_, 1, Compute(1, false)).has_value());
  const StatementResult alone = Compute(2, false);
  ASSERT_EQ(alone.positions.rows.size(), 2u);
  EXPECT_DOUBLE_EQ(alone.positions.rows[0].amount, 5.01);
  // quantityUpTo counts 0.5 from each of the two books.
  EXPECT_DOUBLE_EQ(alone.positions.rows[0].quantityUpTo, 1.0);
  EXPECT_DOUBLE_EQ(Line(alone, TotalLineKind::kWork), 11.01);
  EXPECT_DOUBLE_EQ(Line(alone, TotalLineKind::kEarlierWork), 5.01);
  EXPECT_DOUBLE_EQ(alone.totals.work, 16.02);
}

// 09010101 is on the safety list, so its row is keyed "sic 1" and has no category. The measured
// 200 replaces the 3.5 % that would otherwise apply to the work.
TEST_F(StatementTest, MeasuredSafetyPositionsFormTheirOwnKeysAndOverrideThePercentage) {
  safety_ = {{1, "09010101", 0}};
  percentages_.safety = 3.5;
  Measure(1, 1, "09010101", "1", 200);
  Measure(1, 2, "01010101", "10", 100);
  const StatementResult result = Compute(1, false);
  ASSERT_EQ(result.positions.rows.size(), 2u);
  EXPECT_EQ(result.positions.rows[1].key, "sic 1");
  EXPECT_EQ(result.positions.rows[1].code, "09010101");
  EXPECT_EQ(result.positions.rows[1].category, "");
  EXPECT_EQ(CodeToDisplay(result.positions.rows[0].category), CodeToDisplay("01000000"));
  EXPECT_DOUBLE_EQ(result.toStore.safety, 200);
  EXPECT_DOUBLE_EQ(Line(result, TotalLineKind::kSafetyDeduction), -200);
}

// List 1 is worth 8 x 40 = 320 and list 2 is worth nothing, so list 3's 2 x 50 is not counted and
// only one daywork line appears.
TEST_F(StatementTest, ADayworkListWorthNothingEndsTheStatementsLists) {
  Measure(1, 1, "01010101", "1", 100);
  Daywork(1, 1, "Facharbeiter", 8, 40);
  Daywork(1, 2, "Hilfsarbeiter", 8, 0);
  Daywork(1, 3, "Polier", 2, 50, {2024, 4, 20});
  const StatementResult result = Compute(1, false);
  ASSERT_EQ(result.status, StatementStatus::kOk);
  EXPECT_DOUBLE_EQ(result.totals.lists, 320);
  EXPECT_DOUBLE_EQ(result.toStore.lists, 320);
  int dayworkLines = 0;
  for (const auto& line : result.totals.lines) dayworkLines += line.kind == TotalLineKind::kDaywork;
  EXPECT_EQ(dayworkLines, 1);
  // The last measurement date still sees every list of the statement.
  EXPECT_EQ(result.lastDate, (CalendarDate{2024, 4, 20}));
}

TEST_F(StatementTest, AnInvalidFilterIsRefusedBeforeAnythingIsWritten) {
  Measure(1, 1, "01010101", "1", 100);
  // Sync first, so that pending book writes do not show up as a change in the snapshot.
  books_.Sync();
  const auto before = Files();
  // The filter "A;B" is refused with kLabelFilterError, and StoreStatement then returns no value.
  const StatementResult result = Compute(1, false, "A;B");
  EXPECT_EQ(result.status, StatementStatus::kLabelFilterError);
  EXPECT_TRUE(result.positions.rows.empty());
  EXPECT_FALSE(StoreStatement(*description_, 1, result).has_value());
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(StatementStatusMessage(result.status), LabelFilterErrorMessage());
}

TEST_F(StatementTest, TheLabelFilterChoosesTheCountedLines) {
  Measure(1, 1, "01010101", "1", 10);
  books_.Close(0);
  ASSERT_TRUE(books_.Open(project_, true, 0));
  store::TMsbu entry = Read(1);
  // Both labelled lines count without a filter, (2 + 3) x 10 = 50; with "!B" only 3 x 10 = 30
  // counts.
  entry.lines = {"!A", "=2", "!B", "=3"};
  ASSERT_TRUE(books_.Write(entry, ui_));
  EXPECT_DOUBLE_EQ(Compute(1, false).totals.work, 50);
  EXPECT_DOUBLE_EQ(Compute(1, false, "!B").totals.work, 30);
  // The filter is off again after the statement.
  EXPECT_DOUBLE_EQ(Compute(1, false).totals.work, 50);
}

// Without summing, statement 3 adds the stored 100 and 200 to its own 300, making 600.
// StoreStatement returns the later statements whose totals it affects, which is none on first
// storing.
TEST_F(StatementTest, RecomputingNamesTheLaterStatementsToPrintAgain) {
  Measure(1, 1, "01010101", "1", 100);
  Measure(2, 1, "01010101", "2", 100);
  Measure(3, 1, "01010101", "3", 100);
  for (int n = 1; n <= 3; ++n) {
    const auto later = StoreStatement(*description_, n, Compute(n, false));
    ASSERT_TRUE(later.has_value());
    EXPECT_TRUE(later->empty()) << n;
  }
  EXPECT_DOUBLE_EQ(Compute(3, false).totals.work, 600);
  // Unchanged: nothing to print again.
  EXPECT_EQ(StoreStatement(*description_, 1, Compute(1, false)), std::vector<int>{});
  // Book 1 grows to 200, so statements 2 and 3 must be printed again, and statement 3 now adds to
  // 700.
  Measure(1, 2, "01010101", "1", 100);
  EXPECT_EQ(StoreStatement(*description_, 1, Compute(1, false)), (std::vector<int>{2, 3}));
  EXPECT_DOUBLE_EQ(ReadStatementTotals(ProfileFile(project_ / "beschr.ini"), 1).work, 200);
  EXPECT_DOUBLE_EQ(Compute(3, false).totals.work, 700);
}

// Summed work is 100 x 100 + 100 + 100 = 10200. Statement 3 deducts certificates 1 to 3, 3000 +
// 2000.5 + 1000 = 6000.5, and ignores betrag4. Without final mode there are no payments.
TEST_F(StatementTest, TheFinalStatementDeductsTheCertificatesOfTheFile) {
  Measure(1, 1, "01010101", "100", 100);
  for (int n = 2; n <= 3; ++n) Measure(n, 1, "01010101", "1", 100);
  ASSERT_TRUE(description_->WriteString("anw", "betrag1", "3000.000"));
  ASSERT_TRUE(description_->WriteString("anw", "datum1", "01022024"));
  ASSERT_TRUE(description_->WriteString("anw", "betrag2", "2000.500"));
  ASSERT_TRUE(description_->WriteString("anw", "betrag3", "1000.000"));
  ASSERT_TRUE(description_->WriteString("anw", "betrag4", "9999.000"));
  const StatementResult result = Compute(3, true, "", true);
  EXPECT_DOUBLE_EQ(result.totals.payments, 6000.5);
  EXPECT_DOUBLE_EQ(result.totals.credit, 10200 - 6000.5);
  EXPECT_DOUBLE_EQ(Compute(3, true).totals.payments, 0);
}

TEST_F(StatementTest, AStatementWithoutItsBookIsRefused) {
  // Only book 1 exists, so statement 2 is refused with kNoBook.
  EXPECT_EQ(Compute(2, true).status, StatementStatus::kNoBook);
}

}  // namespace
}  // namespace valmor::accounting
