/*
 * Checks a table that pivots the daywork and rental entries of one list of a statement. Each entry
 * becomes a row, each distinct pair date a column ordered newest first, and each cell the summed
 * quantity of that row on that date. A test builds a RegmTableContext from the fixture's stores
 * and a ScriptedInteraction, constructs a RegmTable from it, and edits cells or columns. It then
 * passes the same context to Save and reads the entries back through lists_. The interaction
 * supplies scripted replies and records each text asked, so tests check both the effect of an
 * answer and which question or error was shown, with which default.
 */
#include "accounting/regm_table.h"

#include <gtest/gtest.h>

#include "accounting/regm_table_fixture.h"
#include "accounting/regm_table_messages.h"

namespace valmor::accounting {
namespace {

namespace msg = regm_table_messages;
using Kind = ScriptedInteraction::Kind;

// Daywork: ANNA with two pairs on 5 March (merged), BRUNO with one on 4 March;
// rental: 0201 on 6 and 4 March, stored newest first. List 2 has its own dates.
class RegmTablePivotTest : public RegmTableTest {
 protected:
  // Besides the entries described above, CARLA goes to list 2 of the same statement, so the kList
  // table must not show her. Only the daywork list of kList gets a description.
  void SetUp() override {
    RegmTableTest::SetUp();
    // BRUNO is entered before ANNA, so the ANNA-then-BRUNO row order checked later comes from the
    // table, not from the order of entry.
    Entry("BRUNO", "0101", 20, {{Day(2024, 3, 4), 8}});
    Entry("ANNA", "0101", 20, {{Day(2024, 3, 5), 3}, {Day(2024, 3, 5), 2.5}});
    Entry("", "0201", 10, {{Day(2024, 3, 6), 1}, {Day(2024, 3, 4), 2}});
    Entry("CARLA", "0102", 5, {{Day(2024, 1, 1), 1}}, 2);
    ASSERT_TRUE(lists_.SetDescription(kStatement, kList, "Woche 10", store::kDayworkSlot));
  }
};

// Row 0 sums ANNA's 3 and 2.5 to 5.5, and Total multiplies that by her price: 5.5 x 20 = 110.
// ColumnAmount sums quantity x price down a column: 6 March holds only the rental's 1 x 10 = 10, 5
// March holds ANNA's 110, and 4 March holds BRUNO's 8 x 20 = 160 plus the rental's 2 x 10.
TEST_F(RegmTablePivotTest, OneRowPerEntryAndOneColumnPerDateNewestFirst) {
  RegmTableContext context = Context(ui_);
  const RegmTable table(context);
  ASSERT_EQ(table.Rows().size(), 3u);
  // A daywork row's position is the position text plus the person's name after CRLF; the rental
  // row carries the position text alone and comes after the daywork rows.
  EXPECT_EQ(table.Rows()[0].position, "01.01.00.00 Text 0101\r\nANNA");
  EXPECT_EQ(table.Rows()[1].position, "01.01.00.00 Text 0101\r\nBRUNO");
  EXPECT_EQ(table.Rows()[2].position, "02.01.00.00 Text 0201");
  EXPECT_EQ(table.Rows()[2].kind, kRegmRental);
  EXPECT_EQ(table.Rows()[0].unit, "h");
  // The rental stored 6 then 4 March, the daywork 4 and 5 March; the columns are the distinct
  // dates across all rows, newest first.
  EXPECT_EQ(table.Columns(),
            (std::vector<long>{Day(2024, 3, 6), Day(2024, 3, 5), Day(2024, 3, 4)}));
  EXPECT_EQ(table.ColumnCaption(0), "06/03/2024");
  // The two pairs of ANNA on 5 March are one cell.
  EXPECT_EQ(table.Rows()[0].cells, (std::vector<double>{0, 5.5, 0}));
  EXPECT_EQ(table.Rows()[2].cells, (std::vector<double>{1, 0, 2}));
  EXPECT_DOUBLE_EQ(table.Sum(0), 5.5);
  EXPECT_DOUBLE_EQ(table.Total(0), 110);
  EXPECT_DOUBLE_EQ(table.ColumnAmount(0), 10);
  EXPECT_DOUBLE_EQ(table.ColumnAmount(1), 110);
  EXPECT_DOUBLE_EQ(table.ColumnAmount(2), 160 + 20);
  // The daywork description comes from the store; none was set for rental, so it reads empty.
  EXPECT_EQ(table.description[kRegmDaywork], "Woche 10");
  EXPECT_EQ(table.description[kRegmRental], "");
}

TEST_F(RegmTablePivotTest, AmountsFollowTheDisplayCurrency) {
  Display().showEuro = false;
  RegmTableContext context = Context(ui_);
  const RegmTable table(context);
  EXPECT_DOUBLE_EQ(table.ColumnAmount(0), 19363);  // 10 euro in whole lire
  // Row 2, the rental, holds 1 + 2 = 3 units at 10, so its total is 30 euro converted and rounded
  // to whole lire.
  EXPECT_DOUBLE_EQ(table.Total(2), Round0(30 * kLirePerEuro));
}

// Save writes each row back as one entry. Cells of one date become one pair, pairs go in ascending
// date order, and the quantity becomes the sum of the pairs.
TEST_F(RegmTablePivotTest, SavingMergesSameDatesSortsPairsAndTakesTheSum) {
  RegmTableContext context = Context(ui_);
  RegmTable table(context);
  // Row 1 is BRUNO and column 0 is 6 March, where he had nothing.
  table.SetCell(1, 0, 4);  // BRUNO on 6 March
  ASSERT_TRUE(table.Save(context));
  const store::TRegie anna = Read("ANNA", store::kDayworkSlot);
  EXPECT_EQ(anna.pairs, (std::vector<store::DatedQuantity>{{Day(2024, 3, 5), 5.5}}));
  const store::TRegie bruno = Read("BRUNO", store::kDayworkSlot);
  EXPECT_EQ(bruno.pairs,
            (std::vector<store::DatedQuantity>{{Day(2024, 3, 4), 8}, {Day(2024, 3, 6), 4}}));
  // 8 on 4 March plus the 4 added on 6 March.
  EXPECT_DOUBLE_EQ(bruno.quantity, 12);
  const store::TRegie rental = Read("0201", store::kRentalSlot);
  // Stored newest first by the fixture, the rental pairs come back oldest first.
  EXPECT_EQ(rental.pairs,
            (std::vector<store::DatedQuantity>{{Day(2024, 3, 4), 2}, {Day(2024, 3, 6), 1}}));
  // The other list of the statement is left alone.
  store::TRegie carla;
  ASSERT_TRUE(lists_.ReadEntry("CARLA", kStatement, 2, carla, store::kDayworkSlot));
  EXPECT_EQ(carla.pairs, (std::vector<store::DatedQuantity>{{Day(2024, 1, 1), 1}}));
  // The list totals follow the saved quantities.
  const auto total = lists_.GetListTotal(kStatement, kList, store::kDayworkSlot);
  ASSERT_TRUE(total.has_value());
  // (5.5 + 12) x 20 = 350.
  EXPECT_DOUBLE_EQ(total->amount, (5.5 + 12) * 20);
}

// DORA spans a year boundary. The index-by-index comparison holds because every entry but ANNA
// already has one pair per date in ascending order, so an unedited save changes only ANNA's merge.
TEST_F(RegmTablePivotTest, ARoundTripKeepsEveryDateAndQuantity) {
  Entry("DORA", "0102", 7, {{Day(2023, 12, 30), 1.25}, {Day(2024, 3, 4), 0.5}});
  RegmTableContext context = Context(ui_);
  const std::vector<store::TRegie> before = lists_.Entries(kStatement, kList, store::kDayworkSlot);
  ASSERT_TRUE(RegmTable(context).Save(context));
  const std::vector<store::TRegie> after = lists_.Entries(kStatement, kList, store::kDayworkSlot);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i].name == "ANNA") continue;  // merged, checked above
    EXPECT_EQ(after[i].pairs, before[i].pairs) << before[i].name;
    EXPECT_DOUBLE_EQ(after[i].quantity, before[i].quantity) << before[i].name;
    EXPECT_EQ(after[i].code, before[i].code);
    EXPECT_DOUBLE_EQ(after[i].price, before[i].price);
  }
}

// Row 2 is the rental: zeroing its 6 and 4 March cells leaves it no pair and a quantity of 0. Its
// description is stored because the table has a rental row.
TEST_F(RegmTablePivotTest, ZeroCellsWriteNoPairAndOnlyKindsWithRowsGetADescription) {
  RegmTableContext context = Context(ui_);
  RegmTable table(context);
  table.SetCell(2, 0, 0);
  table.SetCell(2, 2, 0);
  table.description[kRegmRental] = "Kran";
  ASSERT_TRUE(table.Save(context));
  const store::TRegie rental = Read("0201", store::kRentalSlot);
  EXPECT_TRUE(rental.pairs.empty());
  EXPECT_DOUBLE_EQ(rental.quantity, 0);
  EXPECT_EQ(lists_.GetDescription(kStatement, kList, store::kRentalSlot), "Kran");

  // Statement 2, list 2 has no rental list: its description is not stored,
  // so that no list is made.
  RegmTableContext second{lists_, texts_, ui_, kStatement, 2};
  RegmTable other(second);
  other.description[kRegmRental] = "nichts";
  ASSERT_TRUE(other.Save(second));
  // The context for list 2 holds only CARLA's daywork row, so "nichts" is dropped and only the
  // rental list of kList exists.
  EXPECT_EQ(lists_.ListCount(kStatement, store::kRentalSlot), 1);
}

// One AddColumn scenario: the replies to any questions, the index the new column should get, the
// expected first error text (empty for none) and the number of questions asked.
struct AddCase {
  const char* what;
  CalendarDate date;
  std::vector<bool> answers;
  int expectedColumn;  // -1: not added
  const char* error;
  int questions;
};

// The fixture's columns are 6, 5 and 4 March. 7 March is newer and goes to index 0 without a
// question, and a date already present is refused with kColumnExists. An older date asks
// kEarlierDate once: yes puts 1 March after 4 March at index 3, while no adds nothing and shows no
// error.
TEST_F(RegmTablePivotTest, AddingAColumn) {
  const std::string exists = PickText(msg::kColumnExists, Language::German);
  const AddCase cases[] = {
      {"later date, no question", {2024, 3, 7}, {}, 0, "", 0},
      {"date of a column", {2024, 3, 5}, {}, -1, exists.c_str(), 0},
      {"newest date", {2024, 3, 6}, {}, -1, exists.c_str(), 0},
      {"earlier date confirmed", {2024, 3, 1}, {true}, 3, "", 1},
      {"earlier date refused", {2024, 2, 29}, {false}, -1, "", 1},
  };
  for (const AddCase& c : cases) {
    // A fresh interaction per case keeps recorded texts from carrying over between cases.
    ScriptedInteraction ui({c.answers.begin(), c.answers.end()});
    RegmTableContext context = Context(ui);
    RegmTable table(context);
    const std::size_t before = table.Columns().size();
    EXPECT_EQ(table.AddColumn(c.date, RegmCopy::kNone, ui), c.expectedColumn) << c.what;
    EXPECT_EQ(table.Columns().size(), before + (c.expectedColumn >= 0 ? 1 : 0)) << c.what;
    const auto errors = ui.Texts(Kind::Error);
    EXPECT_EQ(errors.empty() ? "" : errors.front(), c.error) << c.what;
    EXPECT_EQ(static_cast<int>(ui.Texts(Kind::Question).size()), c.questions) << c.what;
    if (c.questions > 0) {
      EXPECT_EQ(ui.Texts(Kind::Question).front(), PickText(msg::kEarlierDate, Language::German));
    }
    if (c.expectedColumn >= 0) {
      EXPECT_EQ(table.Columns()[static_cast<std::size_t>(c.expectedColumn)], DateToEngine(c.date));
      // Read backwards the columns must ascend, so read forwards they stay newest first.
      EXPECT_TRUE(std::is_sorted(table.Columns().rbegin(), table.Columns().rend())) << c.what;
      for (const auto& row : table.Rows()) {
        EXPECT_EQ(row.cells.size(), table.Columns().size());
        // With RegmCopy::kNone the new column starts at zero in every row, and every row grows by
        // one cell.
        EXPECT_EQ(row.cells[static_cast<std::size_t>(c.expectedColumn)], 0) << c.what;
      }
    }
  }
}

// EMIL adds a 1 March column, giving 6, 5, 4 and 1 March. The yes confirms the earlier date, and 2
// March lands at index 3, pushing 1 March to index 4.
TEST_F(RegmTablePivotTest, AnEarlierDateBetweenColumnsGoesInDateOrder) {
  ScriptedInteraction ui({true});
  Entry("EMIL", "0101", 20, {{Day(2024, 3, 1), 1}});
  RegmTableContext context = Context(ui);
  RegmTable table(context);
  EXPECT_EQ(table.AddColumn({2024, 3, 2}, RegmCopy::kNone, ui), 3);
  EXPECT_EQ(table.ColumnCaption(3), "02/03/2024");
  EXPECT_EQ(table.ColumnCaption(4), "01/03/2024");
}

// After BRUNO gets 4 on 6 March, the newest column reads ANNA 0, BRUNO 4 and rental 1. kDaywork
// copies the daywork rows, kRental the rental row and kAll both. The single yes answers the
// question asked for 1 March; 7 March asks none.
TEST_F(RegmTablePivotTest, CopyingFromThePreviouslyNewestDate) {
  struct Case {
    RegmCopy copy;
    CalendarDate date;
    std::vector<double> column;  // ANNA, BRUNO, rental
  };
  const Case cases[] = {
      {RegmCopy::kDaywork, {2024, 3, 7}, {0, 4, 0}},
      {RegmCopy::kRental, {2024, 3, 7}, {0, 0, 1}},
      {RegmCopy::kAll, {2024, 3, 7}, {0, 4, 1}},
      {RegmCopy::kAll, {2024, 3, 1}, {0, 4, 1}},  // an earlier date copies the newest too
  };
  for (const Case& c : cases) {
    ScriptedInteraction ui({true});
    RegmTableContext context = Context(ui);
    RegmTable table(context);
    table.SetCell(1, 0, 4);
    const int column = table.AddColumn(c.date, c.copy, ui);
    ASSERT_GE(column, 0);
    std::vector<double> values;
    for (const auto& row : table.Rows())
      values.push_back(row.cells[static_cast<std::size_t>(column)]);
    EXPECT_EQ(values, c.column) << static_cast<int>(c.copy);
  }
}

// ALT's third pair has date value 0. Its column comes last with an empty caption, and on save that
// pair sorts first because pairs go in ascending order of the stored value.
TEST_F(RegmTableTest, DatesCenturiesApartAndPairsWithoutADateKeepTheirColumns) {
  Entry("ALT", "0101", 1, {{Day(1800, 1, 1), 1}, {Day(2024, 3, 4), 2}, {0, 4}});
  Entry("", "0201", 1, {{Day(2024, 3, 4), 3}});
  RegmTableContext context = Context(ui_);
  RegmTable table(context);
  EXPECT_EQ(table.Columns(), (std::vector<long>{Day(2024, 3, 4), Day(1800, 1, 1), 0}));
  EXPECT_EQ(table.Rows()[0].cells, (std::vector<double>{2, 1, 4}));
  EXPECT_EQ(table.Rows()[1].cells, (std::vector<double>{3, 0, 0}));
  EXPECT_EQ(table.ColumnCaption(2), "");
  ASSERT_TRUE(table.Save(context));
  EXPECT_EQ(
      Read("ALT", store::kDayworkSlot).pairs,
      (std::vector<store::DatedQuantity>{{0, 4}, {Day(1800, 1, 1), 1}, {Day(2024, 3, 4), 2}}));
}

// With no pairs there is no column to copy from, so kAll still yields index 0 with a zero cell.
TEST_F(RegmTableTest, CopyingIntoTheFirstColumnOfAnEmptyTableAddsItEmpty) {
  Entry("ANNA", "0101", 20, {});
  RegmTableContext context = Context(ui_);
  RegmTable table(context);
  EXPECT_EQ(table.AddColumn({2024, 3, 7}, RegmCopy::kAll, ui_), 0);
  EXPECT_EQ(table.Rows()[0].cells, (std::vector<double>{0}));
}

// The replies are no, then yes. The first ClearColumn of column 2 (4 March) returns false and
// keeps BRUNO's 8; the second zeroes that column. Save then writes no 4 March pair: BRUNO keeps
// none and the rental keeps only 6 March.
TEST_F(RegmTablePivotTest, ClearingAColumnAsksAndSavesNoPairForIt) {
  ScriptedInteraction ui({false, true});
  RegmTableContext context = Context(ui);
  RegmTable table(context);
  EXPECT_FALSE(table.ClearColumn(2, ui));
  EXPECT_EQ(table.Rows()[1].cells[2], 8);
  EXPECT_TRUE(table.ClearColumn(2, ui));
  for (const auto& row : table.Rows()) EXPECT_EQ(row.cells[2], 0);
  EXPECT_DOUBLE_EQ(table.ColumnAmount(2), 0);
  EXPECT_EQ(ui.Texts(Kind::Question),
            std::vector<std::string>(2, PickText(msg::kClearColumn, Language::German)));
  // Both questions default to No: Enter keeps the quantities.
  EXPECT_TRUE(ui.QuestionsDefaultingToYes().empty());
  ASSERT_TRUE(table.Save(context));
  EXPECT_TRUE(Read("BRUNO", store::kDayworkSlot).pairs.empty());
  EXPECT_EQ(Read("0201", store::kRentalSlot).pairs,
            (std::vector<store::DatedQuantity>{{Day(2024, 3, 6), 1}}));
}

TEST_F(RegmTableTest, LeavingAsksWithNoAsDefault) {
  ScriptedInteraction ui({false});
  // A no keeps the user in the table, and exactly one kLeave question is asked.
  EXPECT_FALSE(AskLeaveTable(ui));
  EXPECT_EQ(ui.Texts(Kind::Question),
            std::vector<std::string>{PickText(msg::kLeave, Language::German)});
  EXPECT_TRUE(ui.QuestionsDefaultingToYes().empty());
}

// The decimal separator is a comma and dots separate thousands. Empty or blank text reads as 0, a
// leading sign is accepted, and results round to two decimals (2,125 gives 2.13). A second comma,
// a dot after a comma, a lone minus or trailing letters are rejected.
TEST(RegmCellQuantity, TypedTexts) {
  const struct {
    const char* typed;
    bool valid;
    double quantity;
  } cases[] = {
      {"", true, 0},       {"   ", true, 0},           {"8", true, 8},          {"8,5", true, 8.5},
      {"-3,00", true, -3}, {"1.234,50", true, 1234.5}, {" 2,125 ", true, 2.13}, {"+4", true, 4},
      {"abc", false, 0},   {"1,2,3", false, 0},        {"1,2.3", false, 0},     {"-", false, 0},
      {"3x", false, 0},
  };
  for (const auto& c : cases) {
    // The -99 preset shows that a valid read writes the quantity; invalid reads leave it
    // unchecked.
    double quantity = -99;
    EXPECT_EQ(ReadCellQuantity(c.typed, quantity), c.valid) << c.typed;
    if (c.valid) {
      EXPECT_DOUBLE_EQ(quantity, c.quantity) << c.typed;
    }
  }
}

}  // namespace
}  // namespace valmor::accounting
