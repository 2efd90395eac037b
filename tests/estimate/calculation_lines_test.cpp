/*
 * Tests the helpers behind editing a position's calculation lines: checking one line, filling tree
 * rows, moving, inserting and deleting rows, evaluating before saving, dropping blank lines, and
 * the read-only view. The fixture stores two positions, and the variant-0 resolver reads them to
 * resolve [code] references. The edited code 01010103 is passed along so that a reference to
 * itself is rejected. The fixture members are declared in dependency order, since each one is
 * built from those above it.
 */
#include "estimate/calculation_lines.h"

#include <gtest/gtest.h>

#include "estimate/calculation_view.h"
#include "estimate/position_quantities.h"
#include "foundation/active_code_structure.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/text_db.h"
#include "support/temp_folder.h"

namespace valmor::estimate {
namespace {

using Lines = std::vector<std::string>;

// A project with the positions 01.01.01.01 (quantity 4) and 01.01.01.02;
// 01.01.01.03 is the position being edited.
class CalculationLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetKeyFormat("4M0SN2SN2SN2SN2");
    ASSERT_TRUE(massen_.Create(folder_.Path() / "massen", true));
    ASSERT_TRUE(massen_.Open(folder_.Path(), 0, true));
    Put("01.01.01.01", {"=4"});
    Put("01.01.01.02", {"=1"});
  }

  void Put(const std::string& code, Lines lines) {
    store::TMassen position;
    position.code = code;
    position.lines = std::move(lines);
    // kFindOrAppend lets the store reuse the record that already has this code, or append a new
    // one.
    position.recordNumber = store::kFindOrAppend;
    ASSERT_TRUE(massen_.Write(position));
  }

  testing::TempFolder folder_;
  store::TMainDB mainDb_;
  ScriptedInteraction interaction_;
  store::TTextDB texts_{mainDb_, interaction_};
  store::TMassenDB massen_{mainDb_, texts_, interaction_};
  PositionQuantities resolver_{massen_, 0};
};

TEST_F(CalculationLinesTest, CheckingALine) {
  struct Case {
    const char* line;
    bool accepted;
    const char* value;
  };
  // Lines marked "?" are computed like "=" lines. Surrounding blanks are ignored, and a decimal
  // comma is read: 1000*1,5 gives 1.500,00. An unknown reference counts as 0, while text and label
  // lines are accepted with no value.
  const Case cases[] = {
      {"=2*3", true, "6,00"},
      {" ?1000*1,5 ", true, "1.500,00"},
      {"=[01.01.01.01]*2", true, "8,00"},
      {"=[01.09.09.09]", true, "0,00"},
      {"=[01.01.01.03]*2", false, ""},  // itself
      {"=2+", false, ""},
      {"=2/0", false, ""},
      {"Erdgeschoss", true, ""},
      {"!A", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const LineCheck check = CheckCalculationLine(c.line, "01010103", &resolver_);
    EXPECT_EQ(check.accepted, c.accepted);
    EXPECT_EQ(check.valueText, c.value);
  }
}

TEST_F(CalculationLinesTest, FillingShowsFailedLinesAndSumsOnlyCalculationLines) {
  TTreeRows rows;
  // The result is false as soon as any line fails. A failed row keeps its raw text. The shown
  // quantity 5 is 2 + 3: the "?5" row displays its value but is not summed.
  EXPECT_FALSE(FillLineRows(rows, {"=2", "?5", "  =3 ", "=2+", "Text"}, "01010103", &resolver_));
  ASSERT_EQ(rows.TopCount(), 5);
  EXPECT_EQ(rows.Top(2)->Value(0), "=3");
  EXPECT_EQ(rows.Top(1)->Value(1), "5,00");
  EXPECT_EQ(rows.Top(3)->Kind(), kKindFailedLine);
  EXPECT_EQ(rows.Top(3)->Value(0), "=2+");
  EXPECT_DOUBLE_EQ(ShownQuantity(rows), 5);

  // An empty list still gets one empty row, so there is always a row to edit.
  EXPECT_TRUE(FillLineRows(rows, {}, "", &resolver_));
  ASSERT_EQ(rows.TopCount(), 1);
  EXPECT_EQ(rows.Top(0)->Value(0), "");
}

TEST_F(CalculationLinesTest, MovingInsertingAndDeletingLines) {
  TTreeRows rows;
  FillLineRows(rows, {"=1", "=2", "=3"}, "", nullptr);
  // MoveLine returns the row's new index, or -1 when the move would go past either end. Values are
  // recomputed even without a resolver.
  EXPECT_EQ(MoveLine(rows, 0, +1), 1);
  EXPECT_EQ(LinesOfRows(rows), (Lines{"=2", "=1", "=3"}));
  EXPECT_EQ(rows.Top(0)->Value(1), "2,00");
  EXPECT_EQ(MoveLine(rows, 0, -1), -1);
  EXPECT_EQ(MoveLine(rows, 2, +1), -1);

  InsertEmptyLine(rows, 1);
  EXPECT_EQ(LinesOfRows(rows), (Lines{"=2", "", "=1", "=3"}));
  // The result is the index to select afterwards: deleting the last of four rows (index 3) gives
  // 2.
  EXPECT_EQ(DeleteLine(rows, 3), 2);
  EXPECT_EQ(DeleteLine(rows, 0), 0);
  EXPECT_EQ(DeleteLine(rows, 0), 0);
  EXPECT_EQ(LinesOfRows(rows), (Lines{"=1"}));
  EXPECT_EQ(DeleteLine(rows, 0), 0);  // the only line is emptied
  EXPECT_EQ(LinesOfRows(rows), (Lines{""}));
}

TEST_F(CalculationLinesTest, SavingStopsAtTheFirstFailingCalculationLine) {
  const CalculationResult good =
      EvaluateCalculation({"=2", "?5", "=3", "Text"}, "01010103", &resolver_);
  EXPECT_TRUE(good.ok);
  EXPECT_DOUBLE_EQ(good.quantity, 5);

  const CalculationResult bad =
      EvaluateCalculation({"=2", "?2+", "=[01.01.01.03]", "=1/0"}, "01010103", &resolver_);
  EXPECT_FALSE(bad.ok);
  // Evaluation stops at the first failure, so a single line number is reported even though later
  // lines would also fail.
  EXPECT_EQ(bad.failingLine, 2);
}

TEST_F(CalculationLinesTest, BlankLinesAreLeftOutOfTheStoredLines) {
  // Empty and whitespace-only lines are dropped, but the indentation of the kept lines is
  // preserved.
  EXPECT_EQ(LinesToStore({"", "=2", " \t", "Erdgeschoss", "  =3", ""}),
            (Lines{"=2", "Erdgeschoss", "  =3"}));
  EXPECT_EQ(LinesToStore({""}), Lines{});
}

TEST_F(CalculationLinesTest, TheViewShowsEveryLineWithItsValue) {
  // The view trims each line. Lines that fail are flagged true with an empty value instead of
  // stopping the view.
  const std::vector<TViewedLine> viewed = CalculationViewLines(
      {" =2*3 ", "?[01.01.01.01]", "!A", "Erdgeschoss", "=[01.01.01.03]", "=1/0"}, "01010103",
      &resolver_);
  EXPECT_EQ(viewed, (std::vector<TViewedLine>{
                        {"=2*3", "6,00", false},
                        {"?[01.01.01.01]", "4,00", false},
                        {"!A", "", false},
                        {"Erdgeschoss", "", false},
                        {"=[01.01.01.03]", "", true},  // itself
                        {"=1/0", "", true},
                    }));

  Put("01.01.01.03", {"=[01.01.01.01]*2", "Keller"});
  // This reads the stored lines of a position and returns nullopt when no position has the code.
  const auto position = PositionCalculationView(massen_, "01.01.01.03", 0);
  ASSERT_TRUE(position.has_value());
  EXPECT_EQ(*position,
            (std::vector<TViewedLine>{{"=[01.01.01.01]*2", "8,00", false}, {"Keller", "", false}}));
  EXPECT_FALSE(PositionCalculationView(massen_, "01.01.01.09", 0).has_value());
}

}  // namespace
}  // namespace valmor::estimate
