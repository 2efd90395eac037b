// The column widths of the site-accounting documents: the default widths of
// every table, the page filled, fonts too large for the page, and fonts the
// metrics cannot measure or measure absurdly wide, through the layouts
// the documents are written with.
#include "reports/accounting_columns.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "reports/book_layout.h"
#include "reports/regie_layout.h"
#include "reports/register_layout.h"
#include "reports/statement_layout.h"

namespace valmor {
namespace {

using enum AccountingTable;

int Sum(const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

// Every "0" measures `pixels` at 600 pixels per inch, whatever the font.
class FixedDigit : public FontMetrics {
 public:
  explicit FixedDigit(int pixels) : pixels_(pixels) {}
  DigitWidth ZeroWidth(std::string_view, int) const override { return {pixels_, 600}; }

 private:
  int pixels_;
};

TEST(AccountingColumns, DefaultFontsGiveTheDocumentsWidths) {
  // Arial 9 (formula font of the lists, statement, register and summary)
  // and Arial 10 (the book's text font) measure 2 mm a digit.
  LayoutSettings book(BookLayoutFamily());
  LayoutSettings lists(StatementLayoutFamily());
  ApproximateFontMetrics metrics;
  struct Case {
    AccountingTable table;
    const LayoutSettings* settings;
    int width;
    std::vector<int> widths;
  } cases[] = {
      {kBook, &book, 170, {12, 24, 26, 82, 26}},
      {kRegieList, &lists, 170, {10, 24, 22, 24, 24, 28, 38}},
      // 142 mm of figures leave less than 30 mm: they shrink alike.
      {kStatementPlain, &lists, 170, {9, 27, 34, 0, 23, 23, 27, 27}},
      {kStatementBilingual, &lists, 257, {10, 28, 57, 58, 24, 24, 28, 28}},
      {kRegisterTable, &lists, 257, {12, 20, 20, 77, 0, 9, 9, 16, 16, 18, 20, 20, 20}},
      {kRegisterBilingual, &lists, 257, {12, 20, 20, 38, 38, 9, 9, 16, 16, 18, 20, 20, 20}},
      {kRegisterPlain, &lists, 170, {10, 20, 22, 23, 8, 8, 28, 26, 24, 1}},
      {kSummary, &lists, 170, {22, 60, 40, 22, 26}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AccountingColumnWidths(c.table, *c.settings, metrics, c.width, 11), c.widths)
        << static_cast<int>(c.table);
  }
}

TEST(AccountingColumns, AnyDigitWidthKeepsEveryColumnOnThePage) {
  LayoutSettings settings(StatementLayoutFamily());
  const std::pair<AccountingTable, int> tables[] = {
      {kBook, 170},           {kRegieList, 170},         {kStatementPlain, 170},
      {kStatementVertical, 170}, {kStatementBilingual, 257}, {kRegisterTable, 257},
      {kRegisterBilingual, 257}, {kRegisterPlain, 170},     {kSummary, 170}};
  // No width (a font the metrics do not know), negative, a normal digit,
  // wider than an inch, and the widest a device could report.
  for (int pixels : {0, -5, 50, 700, 40000, INT_MAX}) {
    const FixedDigit metrics(pixels);
    EXPECT_GE(DigitWidthMm(settings, metrics, "formulefn"), 1) << pixels;
    for (const auto& [table, page] : tables) {
      const std::vector<int> widths = AccountingColumnWidths(table, settings, metrics, page, 11);
      int present = 0;
      for (int w : widths) present += w > 0 ? 1 : 0;
      for (int w : widths) EXPECT_GE(w, 0) << pixels << " " << static_cast<int>(table);
      // The register tables keep one more column than a zero width would.
      EXPECT_GE(present, static_cast<int>(widths.size()) - 1)
          << pixels << " " << static_cast<int>(table);
      // The page is never overrun by more than one millimetre a column that
      // a shrunk column cannot give up.
      EXPECT_LE(Sum(widths), page + static_cast<int>(widths.size()))
          << pixels << " " << static_cast<int>(table);
    }
  }
}

TEST(AccountingColumns, LayoutsBuildWithFontsThatCannotBeMeasured) {
  for (int pixels : {0, INT_MAX}) {
    const FixedDigit metrics(pixels);
    LayoutSettings book(BookLayoutFamily());
    const BookLayout b = BuildBookLayout(book, metrics, 11);
    for (int w : b.columns) EXPECT_GT(w, 0) << pixels;
    EXPECT_EQ(std::accumulate(b.columns, b.columns + 5, 0), 170) << pixels;

    LayoutSettings lists(StatementLayoutFamily());
    const RegieLayout r = BuildRegieLayout(lists, metrics);
    for (int w : r.columns) EXPECT_GT(w, 0) << pixels;
    for (StatementFormat f :
         {StatementFormat::kPlain, StatementFormat::kBilingual, StatementFormat::kVertical}) {
      const StatementLayout s = BuildStatementLayout(lists, metrics, f);
      EXPECT_GE(s.columns[kStmtDescription], 30) << pixels;
    }
    const RegisterLayout plain = BuildRegisterLayout(lists, metrics, RegisterFormat::kPlain);
    EXPECT_GT(plain.descriptionStart, 0) << pixels;
    EXPECT_LT(plain.descriptionStart, 170) << pixels;
    const SummaryLayout summary = BuildSummaryLayout(lists, metrics);
    EXPECT_GE(summary.columns[1], 20) << pixels;
  }
}

TEST(AccountingColumns, RegisterPlainStopsFollowTheFormulaFont) {
  LayoutSettings settings(StatementLayoutFamily());
  ApproximateFontMetrics metrics;
  const RegisterLayout layout = BuildRegisterLayout(settings, metrics, RegisterFormat::kPlain);
  // Date, article and description from the left; book, entry, quantity,
  // price and amount right-aligned, the amount 1 mm from the right edge.
  std::string expected;
  for (int mm : {10, 30, 52}) expected += TabAt(mm);
  for (int mm : {83, 91, 119, 145, 169}) expected += RightTabAt(mm);
  EXPECT_EQ(layout.tabs, expected);
  EXPECT_EQ(layout.descriptionStart, 52);
  // A smaller formula font (1 mm a digit) moves the stops with it; a wider
  // one fills the page and shrinks back to about these stops.
  settings.SetFont("formulefn", {"Arial", 5});
  const RegisterLayout small = BuildRegisterLayout(settings, metrics, RegisterFormat::kPlain);
  EXPECT_EQ(small.descriptionStart, 26);
  EXPECT_NE(small.tabs.find(RightTabAt(169 - 12)), std::string::npos) << small.tabs;
}

}  // namespace
}  // namespace valmor
