/*
 * Checks that BuildBookSummary fills a tree with one row per position and per heading level of the
 * context's book, topped by a total row, and returns that total. Shape flattens the tree
 * depth-first into text, so a whole tree is compared in one expectation.
 */
#include "accounting/book_summary.h"

#include "book_fixture.h"

namespace valmor::accounting {
namespace {

// Each row depth first as "code col=amount" with the column its amount
// stands in, indented by depth.
std::vector<std::string> Shape(const TTreeRows& rows) {
  std::vector<std::string> shape;
  rows.ForEach([&shape](TTreeNode& row) {
    std::string line(2 * row.Level(), ' ');
    // The total row has nothing in column 0, so its label is taken from column 1.
    line += row.Value(0).empty() ? row.Value(1) : row.Value(0);
    // Amount columns start at 3; each row writes into the one column that belongs to its level: 3
    // for positions, 4 to 6 for headings up to the total.
    for (int column = 3; column < BookSummaryColumnCount(); ++column) {
      if (!row.Value(column).empty())
        line += " " + std::to_string(column) + "=" + row.Value(column);
    }
    shape.push_back(line);
  });
  return shape;
}

TEST_F(BookTest, SummarySumsEachPositionAndEachHeadingInTheColumnOfItsLevel) {
  Display().showEuro = true;
  Entry(1, "01010101", {"=2"}, 10);
  Entry(2, "02010101", {"=1"}, 7.5);
  Entry(3, "01010101", {"=1"}, 10);  // a second entry of a code adds to its row
  Entry(4, "01010201", {"=3"}, 5);
  Entry(1, "01010101", {"=100"}, 10, {2024, 3, 1}, 2);  // another book's entry is not summed
  ScriptedInteraction ui;
  BookContext context = Context(ui);
  TTreeRows rows;
  // The total is 2·10 + 1·10 + 3·5 + 1·7.5 = 52.5; the 100·10 entry of book 2 stays out.
  EXPECT_DOUBLE_EQ(BuildBookSummary(context, rows), 52.5);
  EXPECT_EQ(Shape(rows), (std::vector<std::string>{
                             "Gesamt 6=52,50",
                             "01.00.00.00 6=45,00",
                             "  01.01.00.00 5=45,00",
                             "    01.01.01.00 4=30,00",
                             "      01.01.01.01 3=30,00",
                             "    01.01.02.00 4=15,00",
                             "      01.01.02.01 3=15,00",
                             "02.00.00.00 6=7,50",
                             "  02.01.00.00 5=7,50",
                             "    02.01.01.00 4=7,50",
                             "      02.01.01.01 3=7,50",
                         }));
  EXPECT_DOUBLE_EQ(SummaryAmount(*rows.Top(0)), 52.5);

  // With euro off, the same 52.5 is converted to lire and shown as a whole number with dot
  // grouping.
  Display().showEuro = false;  // lire: the amounts converted and shown without decimals
  BuildBookSummary(context, rows);
  EXPECT_EQ(Shape(rows).front(), "Gesamt 6=101.654");
}

TEST_F(BookTest, SummaryOfAnEmptyBookIsItsZeroTotal) {
  Display().showEuro = true;
  Languages().uiLanguage = Language::Italian;
  ScriptedInteraction ui;
  BookContext context = Context(ui);
  TTreeRows rows;
  // An empty book still gets its total row, with 0 and the Italian label.
  EXPECT_EQ(BuildBookSummary(context, rows), 0);
  EXPECT_EQ(Shape(rows), (std::vector<std::string>{"Totale 6=0,00"}));
}

}  // namespace
}  // namespace valmor::accounting
