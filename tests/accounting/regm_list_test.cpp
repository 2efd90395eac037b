// The rows of daywork and rental lists, and their series input.
#include "accounting/regm_fixture.h"
#include "accounting/regm_list.h"
#include "accounting/regm_series.h"
#include "estimate/text_colours.h"

namespace valmor::accounting {
namespace {

using Pairs = std::vector<store::DatedQuantity>;

// Takes only top-level rows, in display order, as their column values.
std::vector<std::vector<std::string>> Shown(const TTreeRows& rows) {
  std::vector<std::vector<std::string>> shown;
  for (int i = 0; i < rows.TopCount(); ++i) shown.push_back(rows.Top(i)->Values());
  return shown;
}

// Rows come in key order, whatever the write order. Rental: 01010101 shows 2 + 1 = 3 × 12 = 36 and
// 01010102 shows 1.5 × 40 = 60, total 96. Daywork: MAURER shows 10 × 12 = 120 and ZIMMERER 12,
// total 132. The text column holds a heading line plus the text for rental rows, and the dotted
// code, " - " and the text for daywork rows.
TEST_F(RegmTest, ListRowsOfBothKindsInKeyOrderWithTheirTotal) {
  Display().showEuro = true;
  Languages().textLanguage = Language::German;
  Text("01010101", 12);
  Text("01010102", 40);
  ListEntry(RegmKind::kRental, "", "01010102", 40, {{Day(2025, 3, 3), 1.5}});
  ListEntry(RegmKind::kRental, "", "01010101", 12, {{Day(2025, 3, 3), 2}, {Day(2025, 3, 4), 1}});
  ListEntry(RegmKind::kDaywork, "ZIMMERER", "01010101", 12, {{Day(2025, 3, 3), 1}});
  ListEntry(RegmKind::kDaywork, "MAURER", "01010101", 12, {{Day(2025, 3, 3), 10}});
  // The archive has no heading above the codes: an empty line stands for it.
  const std::string heading = "\r\n";
  struct Case {
    RegmKind kind;
    std::vector<std::vector<std::string>> rows;
    double total;
  };
  const Case cases[] = {
      {RegmKind::kRental,
       {{"01.01.01.01", heading + "Text 01010101", "", "3,00", "12,00", "36,00"},
        {"01.01.01.02", heading + "Text 01010102", "", "1,50", "40,00", "60,00"}},
       96},
      {RegmKind::kDaywork,
       {{"MAURER", "01.01.01.01 - Text 01010101", "", "10,00", "12,00", "120,00"},
        {"ZIMMERER", "01.01.01.01 - Text 01010101", "", "1,00", "12,00", "12,00"}},
       132},
  };
  for (const Case& c : cases) {
    ScriptedInteraction ui;
    RegmContext context = Context(ui, c.kind);
    TTreeRows rows;
    EXPECT_DOUBLE_EQ(FillRegmRows(context, rows), c.total);
    EXPECT_EQ(Shown(rows), c.rows);
    // The text cell of the first row uses the colours of standard archive texts.
    EXPECT_EQ(rows.Top(0)->Colors(kRegmColText),
              estimate::ArchiveTextColours(static_cast<int>(store::TextKind::kStandard)));
  }
}

// Each case resets the pairs first, then saves a series for 3 March. Without saveZeros, only
// filled cells add a pair, a negative one included, and BAGGER's 3 March pair lands before its 5
// March one. With saveZeros, empty and "0" cells both add a 0 pair to every row. BAGGER's quantity
// becomes 1 + 8 = 9 in the first case.
TEST_F(RegmTest, TheSeriesInputAppendsOnePairForTheDayToEveryRowWithAQuantity) {
  ListEntry(RegmKind::kDaywork, "BAGGER", "01010101", 10, {{Day(2025, 3, 5), 1}});
  ListEntry(RegmKind::kDaywork, "HELFER", "01010101", 10, {{Day(2025, 3, 1), 1}});
  ListEntry(RegmKind::kDaywork, "MAURER", "01010101", 10);
  struct Case {
    std::vector<std::string> cells;
    bool saveZeros;
    Pairs bagger, helfer, maurer;
  };
  const long first = Day(2025, 3, 1);
  const long third = Day(2025, 3, 3);
  const long fifth = Day(2025, 3, 5);
  const Case cases[] = {
      {{"8,00", "", "-3,00"}, false, {{third, 8}, {fifth, 1}}, {{first, 1}}, {{third, -3}}},
      {{"", "0", ""}, true, {{third, 0}, {fifth, 1}}, {{first, 1}, {third, 0}}, {{third, 0}}},
  };
  for (const Case& c : cases) {
    for (const char* name : {"BAGGER", "HELFER", "MAURER"}) {
      store::TRegie entry = ReadListEntry(RegmKind::kDaywork, name);
      entry.pairs.clear();
      if (std::string(name) == "BAGGER") entry.pairs = {{fifth, 1}};
      if (std::string(name) == "HELFER") entry.pairs = {{first, 1}};
      // The quantity is set to match the reset pairs: 1 for a single pair, else 0.
      entry.quantity = entry.pairs.empty() ? 0 : 1;
      ASSERT_TRUE(lists_.Write(entry, store::kDayworkSlot));
    }
    ScriptedInteraction ui({true});
    RegmContext context = Context(ui, RegmKind::kDaywork);
    std::vector<SeriesRow> rows = SeriesRows(context);
    ASSERT_EQ(rows.size(), 3u);
    // Cells are assigned by index, so they meet the rows in SeriesRows order: BAGGER, HELFER,
    // MAURER.
    for (size_t i = 0; i < rows.size(); ++i) rows[i].quantity = c.cells[i];
    ASSERT_TRUE(SaveSeries(context, rows, {2025, 3, 3}, c.saveZeros, "Woche 10"));
    EXPECT_EQ(ReadListEntry(RegmKind::kDaywork, "BAGGER").pairs, c.bagger);
    EXPECT_EQ(ReadListEntry(RegmKind::kDaywork, "HELFER").pairs, c.helfer);
    EXPECT_EQ(ReadListEntry(RegmKind::kDaywork, "MAURER").pairs, c.maurer);
    EXPECT_DOUBLE_EQ(ReadListEntry(RegmKind::kDaywork, "BAGGER").quantity,
                     1 + (c.cells[0] == "8,00" ? 8 : 0));
    // The text passed to SaveSeries becomes the list's description.
    EXPECT_EQ(lists_.GetDescription(1, 1, store::kDayworkSlot), "Woche 10");
  }
}

// Declining the question leaves badRow at -1. "zwei" is not a number, so badRow points at row 1
// even after a yes. Neither case writes any pair, so all cells are read before anything is stored.
TEST_F(RegmTest, TheSeriesInputWritesNothingWhenDeclinedOrACellIsNoNumber) {
  ListEntry(RegmKind::kRental, "", "01010101", 10);
  ListEntry(RegmKind::kRental, "", "01010102", 10);
  struct Case {
    std::vector<std::string> cells;
    std::deque<bool> answers;
    int badRow;
  };
  const Case cases[] = {{{"1", "2"}, {false}, -1}, {{"1", "zwei"}, {true}, 1}};
  for (const Case& c : cases) {
    ScriptedInteraction ui(c.answers);
    RegmContext context = Context(ui, RegmKind::kRental);
    std::vector<SeriesRow> rows = SeriesRows(context);
    for (size_t i = 0; i < rows.size(); ++i) rows[i].quantity = c.cells[i];
    int badRow = -1;
    EXPECT_FALSE(SaveSeries(context, rows, {2025, 3, 3}, false, "", &badRow));
    EXPECT_EQ(badRow, c.badRow);
    for (const char* code : {"01010101", "01010102"})
      EXPECT_TRUE(ReadListEntry(RegmKind::kRental, code).pairs.empty());
  }
}

}  // namespace
}  // namespace valmor::accounting
