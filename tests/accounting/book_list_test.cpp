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
}

}  // namespace
}  // namespace valmor::accounting
