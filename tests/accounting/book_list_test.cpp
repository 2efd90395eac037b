#include "accounting/book_list.h"

#include "book_fixture.h"
#include "foundation/formatting.h"

namespace valmor::accounting {
namespace {

TEST_F(BookTest, TheListShowsTheNewestEntryFirstWithItsTotals) {
  Text("010101", 0);
  Text("01010101", 30);
  books_.NewPrices().Add("01010102", 5);
  Entry(1, "01010101", {"=2"}, 12.5, {2024, 3, 4});
  Entry(2, "01010102", {"=[1]*3"}, 5, {2024, 3, 5});
  Display().showEuro = true;
  BookContext context = Context(ui_);
  TTreeRows rows;
  EXPECT_DOUBLE_EQ(FillBookRows(context, rows), 55);
  // The text in the colour of its archive: standard texts black, blue for
  // project texts (below).
  EXPECT_EQ(rows.Top(1)->Colors(kBookColText), (TCellColors{Rgb(0, 0, 0), Rgb(255, 255, 255)}));
  ASSERT_EQ(rows.TopCount(), 2);
  const TTreeNode& newest = *rows.Top(0);
  EXPECT_EQ(newest.Values(),
            (std::vector<std::string>{"    2", "05.03.2024", "01.01.01.02\r\nNP 1",
                                      "Text 010101\r\n", "", "6,00", "5,00", "30,00"}));
  EXPECT_EQ(newest.Kind(), 'P');
  const TTreeNode& oldest = *rows.Top(1);
  EXPECT_EQ(oldest.Value(kBookColText), "Text 010101\r\nText 01010101");
  EXPECT_EQ(oldest.Hidden(kBookHiddenSourceSlot), "0");
  EXPECT_EQ(oldest.Hidden(kBookHiddenEntryNumber), "1");
  EXPECT_EQ(newest.Hidden(kBookHiddenSourceSlot), "6");
  Languages().uiLanguage = Language::Italian;
  EXPECT_EQ(BookFooterCaption(), "Totale:");
  Display().showEuro = false;
  FillBookRows(context, rows);
  EXPECT_EQ(rows.Top(0)->Value(kBookColDate), "05/03/2024");
  EXPECT_EQ(rows.Top(0)->Value(kBookColTotal), FormatAmount(true, false, 30));

  ASSERT_TRUE(texts_.Create(project_ / "text", true, store::TextKind::kProject, "", true));
  ASSERT_FALSE(texts_.Open(project_ / "text", store::TextKind::kProject).empty());
  store::TText own;
  own.code = "01010103";
  own.shortGerman = own.shortItalian = "Eigen";
  ASSERT_TRUE(texts_.Write(store::TextKind::kProject, own));
  Entry(3, "01010103", {"=1"});
  FillBookRows(context, rows);
  EXPECT_EQ(rows.Top(0)->Colors(kBookColText), (TCellColors{Rgb(0, 0, 255), Rgb(255, 255, 0)}));
}

// The rows are written as the list reads them; a row read after the
// dialogue language or the shown currency changed still shows them as they
// were when the list was filled.
TEST_F(BookTest, RowsReadLaterShowTheLanguageAndCurrencyOfTheirFill) {
  Text("01010101", 30);
  Entry(1, "01010101", {"=2"}, 12.5, {2024, 3, 4});
  Languages().uiLanguage = Language::German;
  Display().showEuro = true;
  BookContext context = Context(ui_);
  TTreeRows rows;
  FillBookRows(context, rows);
  Languages().uiLanguage = Language::Italian;
  Display().showEuro = false;
  const TTreeNode& row = *rows.Top(0);
  EXPECT_EQ(row.Value(kBookColDate), "04.03.2024");
  EXPECT_EQ(row.Value(kBookColTotal), FormatAmount(true, true, 25));
  EXPECT_EQ(row.Value(kBookColPrice), FormatAmount(true, true, 12.5));
}

// Every cell, hidden text and colour of the rows, top to bottom.
std::vector<std::string> Shown(const TTreeRows& rows) {
  std::vector<std::string> shown;
  for (int i = 0; i < rows.TopCount(); ++i) {
    const TTreeNode& row = *rows.Top(i);
    std::string text;
    for (const std::string& value : row.Values()) text += value + "|";
    for (int h = 0; h <= kBookHiddenTotal; ++h) text += row.Hidden(h) + "|";
    text += std::to_string(row.Colors(kBookColText).text);
    shown.push_back(text);
  }
  return shown;
}

TEST_F(BookTest, ASavedEntryChangesOnlyItsRowWhenNoOtherEntryRefersToIt) {
  Text("01010101", 30);
  Position("01010102", 8);
  Entry(1, "01010101", {"=2"}, 12.5);
  Entry(2, "01010101", {"=[1]*3", "?[3]"}, 5);
  Entry(3, "01010102", {"=4"}, 7);
  Entry(4, "01010102", {"=1"}, 7);
  BookContext context = Context(ui_);
  struct Case {
    int number;
    const char* code;
    std::vector<std::string> lines;
    bool ownRowOnly;
  } cases[] = {
      {4, "01010101", {"=5,5"}, true},  // in place, no entry refers to it
      {1, "01010101", {"=7"}, false},   // entry 2 refers to it
      {3, "01010102", {"=6"}, false},   // so does entry 2's auxiliary line
      {5, "01010102", {"=[1]"}, true},  // appended as the newest
      {7, "01010101", {"=1"}, false},   // appended past a missing number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    TTreeRows rows;
    FillBookRows(context, rows);
    store::TMsbu entry;
    const bool exists = books_.ReadEntry(1, c.number, true, entry);
    entry.book = 1;
    entry.number = c.number;
    entry.code = c.code;
    entry.price = 9;
    entry.date = {2024, 3, 2};
    entry.lines = c.lines;
    if (!exists) entry.recordNumber = store::kAppendRecord;
    ASSERT_TRUE(books_.Write(entry, ui_));
    const auto total = UpdateSavedBookRow(context, rows, c.number);
    ASSERT_EQ(total.has_value(), c.ownRowOnly);
    if (!total) continue;
    TTreeRows filled;
    EXPECT_EQ(*total, FillBookRows(context, filled));
    EXPECT_EQ(Shown(rows), Shown(filled));
  }
}

}  // namespace
}  // namespace valmor::accounting
