/*
 * Opens entry 1 of a small book and checks its page: the dotted display code, the parent texts
 * joined by CRLF, the evaluated lines, the quantity and the prices. It then checks a new page, the
 * typed-price conversion and the save question.
 */
#include "accounting/entry_page.h"

#include "book_fixture.h"

namespace valmor::accounting {
namespace {

TEST_F(BookTest, AnOpenedEntryShowsItsLinesPricesAndTexts) {
  Text("010101", 0);
  Text("01010101", 30);
  Entry(1, "01010101", {"=2*3", "?10", "Erdgeschoss", "=1,5"}, 12.5, {2024, 3, 4});
  Entry(2, "01010102", {"=[1]"}, 12.5, {2024, 3, 5});
  BookContext context = Context(ui_);
  const auto page = OpenEntry(context, 1);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->displayCode, "01.01.01.01");
  EXPECT_EQ(page->date, (CalendarDate{2024, 3, 4}));
  EXPECT_EQ(page->text, "Text 010101\r\nText 01010101");
  // 6 from "=2*3" plus 1,5 gives 7,5; the "?10" line shows a value but is not added.
  EXPECT_DOUBLE_EQ(page->quantity, 7.5);
  EXPECT_DOUBLE_EQ(page->prices.euro, 12.5);
  EXPECT_DOUBLE_EQ(page->prices.euroTotal, 93.75);
  // 12,5 x 1936,27 = 24203,375, which is expected as 24203.
  EXPECT_DOUBLE_EQ(page->prices.lire, 24203);
  std::vector<std::string> values;
  for (const auto& line : page->lines) values.push_back(line.text + "|" + line.value);
  EXPECT_EQ(values,
            (std::vector<std::string>{"=2*3|6,00", "?10|10,00", "Erdgeschoss|", "=1,5|1,50"}));
  EXPECT_FALSE(page->priceReadOnly);
  Entry(3, "01010101", {"=1"}, 12.5, {2024, 3, 5});
  // A later entry with the same code makes entry 1's price read-only.
  EXPECT_TRUE(OpenEntry(context, 1)->priceReadOnly);
  EXPECT_FALSE(OpenEntry(context, 9));

  const EntryPage fresh = NewEntryPage(context, 4);
  // A new page takes the date of the newest entry, 2024-03-05.
  EXPECT_EQ(fresh.date, (CalendarDate{2024, 3, 5}));
  EXPECT_EQ(fresh.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(TypedPriceInBookCurrency(true, false, 1936.27), 1);

  ScriptedInteraction ui({true});
  EXPECT_TRUE(AskSaveChanges(ui));
  EXPECT_EQ(ui.QuestionsDefaultingToYes(),
            std::vector<std::string>{"Wollen Sie die Änderungen speichern JA / NEIN?"});
}

}  // namespace
}  // namespace valmor::accounting
