/*
 * Checks the price-related book operations: listing where a code's price is used and rewriting it
 * everywhere, stopping at each pair of entries whose prices differ for the same code, giving one
 * date to a whole book, and comparing a book's measured totals with a variant's estimate. Each
 * test seeds variant positions and book entries through the BookTest fixture. It then builds a
 * BookContext around a ScriptedInteraction, which answers questions from its list and records
 * every text shown. Finally it checks the returned values, the recorded texts and the stored
 * entries.
 */
#include "accounting/book_prices.h"

#include "accounting/estimate_comparison.h"
#include "book_fixture.h"

namespace valmor::accounting {
namespace {

using Kind = ScriptedInteraction::Kind;

TEST_F(BookTest, PriceChangeListsEveryUseAndWritesEveryEntry) {
  Position("01010101", 20);
  Position("01010101", 22, {}, 2);
  Entry(1, "01010101", {"=1"}, 12.5);
  Entry(2, "01010102", {"=1"}, 3);
  Entry(1, "01010101", {"=2"}, 12.5, {2024, 3, 1}, 2);
  ScriptedInteraction ui;
  BookContext context = Context(ui);
  // Entry 1 has code 01010101, which the positions of variants 0 and 2 and entry 1 of books 1 and
  // 2 all use, so four uses are listed with the variants first.
  const PriceChangeView view = PriceChangeFor(context, 1);
  EXPECT_EQ(view.code, "01010101");
  EXPECT_DOUBLE_EQ(view.euroPrice, 12.5);
  std::vector<std::string> labels;
  for (const PriceUse& use : view.uses) labels.push_back(use.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Variante 0", "Variante 2", "Maßbuch 1 Reg. 1",
                                              "Maßbuch 2 Reg. 1"}));
  EXPECT_EQ(view.message,
            "Die Position wird in mehreren Messungen in Maßbüchern verwendet. Der neue Preis wird "
            "in ALLEN Messungen mit der Position verwendet.");
  // Entry 2's code 01010102 is used by that entry alone, so the view offers a free change instead
  // of the warning.
  EXPECT_EQ(PriceChangeFor(context, 2).message,
            "Die Position wird nur einmal in den Maßbüchern vor. Sie können den Preis frei "
            "verändern.");

  // The No run must leave every price as it was and return false; the prices checked after the
  // loop come only from the Yes run.
  for (const bool yes : {false, true}) {
    ScriptedInteraction answer({yes});
    BookContext c = Context(answer);
    EXPECT_EQ(ApplyCodePrice(c, "01010101", 14), yes);
    EXPECT_EQ(answer.Texts(Kind::Question),
              std::vector<std::string>{
                  "Bestätigen Sie die Preisänderung in allen Messungen mit der Kodenummer?"});
    // The confirmation defaults to No, so pressing Enter never rewrites prices.
    EXPECT_TRUE(answer.QuestionsDefaultingToYes().empty());
  }
  EXPECT_DOUBLE_EQ(Read(1).price, 14);
  EXPECT_DOUBLE_EQ(Read(1, 2).price, 14);
  EXPECT_DOUBLE_EQ(Read(1, 2).quantity, 2) << "lines and quantity kept";
  EXPECT_DOUBLE_EQ(Read(2).price, 3);
  // Only book entries take the new price; the variant position keeps its 22.
  EXPECT_DOUBLE_EQ(massen_.Read("01010101", 2, 0)->price, 22) << "variants keep their prices";
}

// Pairs are (book, entry): code 01010101 costs 10 in entry 1 and 11 in entry 3 of book 1, and
// 01010103 costs 6 and 7 in book 2, while 01010102 costs 5 everywhere and never stops the check.
TEST_F(BookTest, PriceCheckStopsAtEveryDifferenceUntilTheUserEndsIt) {
  Entry(1, "01010101", {"=1"}, 10);
  Entry(2, "01010102", {"=1"}, 5);
  Entry(3, "01010101", {"=1"}, 11);
  Entry(1, "01010102", {"=1"}, 5, {2024, 3, 1}, 2);
  Entry(2, "01010103", {"=1"}, 6, {2024, 3, 1}, 2);
  Entry(3, "01010103", {"=1"}, 7, {2024, 3, 1}, 2);
  struct Case {
    std::deque<bool> answers;
    std::vector<std::pair<int, int>> differing;
  };
  const Case cases[] = {
      {{true, true, true, true}, {{1, 1}, {1, 3}, {2, 2}, {2, 3}}},
      {{true, false}, {{1, 1}, {1, 3}}},
  };
  // Each Yes continues to the next difference; the No after the second stop ends the check there.
  // Both runs still end with the same information text.
  for (const Case& c : cases) {
    ScriptedInteraction ui(c.answers);
    BookContext context = Context(ui);
    std::vector<std::pair<int, int>> opened;
    EXPECT_EQ(CheckPrices(context, [&](int b, int n) { opened.emplace_back(b, n); }), c.differing);
    EXPECT_EQ(opened, c.differing);
    EXPECT_EQ(ui.Texts(Kind::Information), std::vector<std::string>{"Kontrolle beendet."});
  }
  // A change made in the dialog is seen by the rest of the check.
  ScriptedInteraction ui({true, true, true});
  BookContext context = Context(ui);
  // Setting 01010101 to 11 while stopped at (1,1) makes entry 3 match, so (1,3) drops out and
  // three answers suffice.
  const auto differing = CheckPrices(context, [&](int b, int n) {
    if (b == 1 && n == 1) {
      ScriptedInteraction yes({true});
      BookContext c = Context(yes);
      ApplyCodePrice(c, "01010101", 11);
    }
  });
  EXPECT_EQ(differing, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {2, 3}}));
  EXPECT_EQ(ui.UnscriptedQuestions(), 0);
}

TEST_F(BookTest, ANewDateGoesToEveryEntryOfTheBook) {
  Entry(1, "01010101", {"Text", "=2"}, 10, {2024, 1, 1});
  Entry(2, "01010102", {"=3"}, 10, {2024, 2, 1});
  Entry(1, "01010102", {"=3"}, 10, {2024, 2, 1}, 2);
  BookContext context = Context(ui_);
  // An empty date is refused and leaves every entry unchanged.
  EXPECT_FALSE(SetDateOfAllEntries(context, {}));
  EXPECT_EQ(Read(1).date, (CalendarDate{2024, 1, 1}));
  ASSERT_TRUE(SetDateOfAllEntries(context, {2024, 6, 30}));
  EXPECT_EQ(Read(1).date, (CalendarDate{2024, 6, 30}));
  EXPECT_EQ(Read(2).date, (CalendarDate{2024, 6, 30}));
  EXPECT_EQ(Read(1).lines, (std::vector<std::string>{"Text", "=2"}));
  EXPECT_EQ(Read(1, 2).date, (CalendarDate{2024, 2, 1})) << "other books keep theirs";
}

// Rows list every code found in the variant or the book, with difference = measured − estimated.
// For example, 01010101 is measured 4 + 3.5 = 7.5 against 10, giving −2.5. Book 2's entry is never
// counted.
TEST_F(BookTest, ComparisonSumsTheBookAgainstTheVariant) {
  Position("01010101", 10, {"=10"});
  Position("01010102", 10, {"=5", "!A", "=1"});
  Position("01010103", 10, {"=7"}, 1);
  Entry(1, "01010101", {"=4"});
  Entry(2, "01010101", {"=3,5"});
  Entry(3, "01010104", {"=2", "!A", "=1"});
  Entry(1, "01010102", {"=9"}, 10, {2024, 3, 1}, 2);
  struct Case {
    int variant;
    const char* labels;
    std::vector<std::string> rows;  // code estimated measured difference
  };
  // Under "!A" only the lines after that tag count, so 01010102 is estimated 1 and entry 3 is
  // measured 1.
  const Case cases[] = {
      {0, "", {"01010101 10 7.5 -2.5", "01010102 6 0 -6", "01010104 0 3 3"}},
      {0, "!A", {"01010101 0 0 0", "01010102 1 0 -1", "01010104 0 1 1"}},
      {1, "", {"01010101 0 7.5 7.5", "01010103 7 0 -7", "01010104 0 3 3"}},
  };
  for (const Case& c : cases) {
    BookContext context = Context(ui_);
    const auto comparison = CompareWithEstimate(context, c.variant, c.labels);
    ASSERT_TRUE(comparison);
    std::vector<std::string> rows;
    for (const ComparisonRow& row : comparison->rows) {
      char text[128];
      std::snprintf(text, sizeof text, "%s %g %g %g", row.code.c_str(), row.estimated, row.measured,
                    row.difference);
      rows.push_back(text);
    }
    EXPECT_EQ(rows, c.rows) << c.variant << c.labels;
  }
  BookContext context = Context(ui_);
  const auto comparison = CompareWithEstimate(context, 0, "");
  EXPECT_EQ(comparison->bookCaption, "Bauab. 1");
  EXPECT_EQ(comparison->estimateCaption, "Ursprünglich");
  // The measured total is 7.5 + 3 = 10.5 over book 1.
  EXPECT_DOUBLE_EQ(comparison->measuredTotal, 10.5);
  TTreeRows rows;
  FillComparisonRows(context, *comparison, rows);
  std::vector<std::string> tree;
  rows.ForEach([&](TTreeNode& row) {
    tree.push_back(std::to_string(row.Level()) + std::string(1, row.Kind()) + " " + row.Value(0) +
                   " " + row.Value(kCompareColEstimated) + " " + row.Value(kCompareColMeasured) +
                   " " + row.Value(kCompareColDifference));
  });
  // Headings come out as T rows at levels 0–2 with empty amounts, and positions as P rows at level
  // 3, formatted with two decimals and a comma.
  EXPECT_EQ(tree, (std::vector<std::string>{"0T 01.00.00.00   ", "1T 01.01.00.00   ",
                                            "2T 01.01.01.00   ", "3P 01.01.01.01 10,00 7,50 -2,50",
                                            "3P 01.01.01.02 6,00 0,00 -6,00",
                                            "3P 01.01.01.04 0,00 3,00 3,00"}));
  // Captions follow the interface language; an invalid tag specification returns no comparison and
  // reports an error in that language.
  Languages().uiLanguage = Language::Italian;
  EXPECT_EQ(CompareWithEstimate(context, 2, "")->bookCaption, "S.A.L. 1");
  EXPECT_FALSE(CompareWithEstimate(context, 0, "!A;!!B"));
  EXPECT_EQ(ui_.Texts(Kind::Error).back(), "Errore nella specifica delle sigle");
}

}  // namespace
}  // namespace valmor::accounting
