// The accounting layouts measured with the real fonts (as the windows do)
// and with the approximate widths (as the command line does): the formats
// differ at most in their measured numbers, and every column has a width.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "qt_test_app.h"
#include "reports/book_layout.h"
#include "reports/regie_layout.h"
#include "reports/register_layout.h"
#include "reports/statement_layout.h"
#include "reports/ui/qt_font_metrics.h"

namespace valmor {
namespace {

// The markup with every number replaced by "#".
std::string Shape(const std::string& markup) {
  static const std::regex number("[0-9]+");
  return std::regex_replace(markup, number, "#");
}

// The formats and columns of every accounting layout, one string a piece.
std::vector<std::string> Pieces(const FontMetrics& metrics) {
  std::vector<std::string> pieces;
  auto columns = [&pieces](const int* c, int n) {
    std::string present;
    for (int i = 0; i < n; ++i) present += c[i] > 0 ? '+' : '0';
    pieces.push_back(present);
  };
  LayoutSettings book(BookLayoutFamily());
  const BookLayout b = BuildBookLayout(book, metrics, 11);
  pieces.insert(pieces.end(), {b.document.prologue, b.row, b.formula, b.sum, b.closing});
  columns(b.columns, 5);
  LayoutSettings lists(StatementLayoutFamily());
  const RegieLayout r = BuildRegieLayout(lists, metrics);
  pieces.insert(pieces.end(), {r.document.prologue, r.line, r.entry, r.sum});
  columns(r.columns, 7);
  for (StatementFormat f :
       {StatementFormat::kPlain, StatementFormat::kBilingual, StatementFormat::kVertical}) {
    const StatementLayout s = BuildStatementLayout(lists, metrics, f);
    pieces.insert(pieces.end(), {s.document.prologue, s.tabs, s.wideTabs, s.closing});
    columns(s.columns, kStmtColumnCount);
  }
  for (RegisterFormat f :
       {RegisterFormat::kPlain, RegisterFormat::kBilingual, RegisterFormat::kMonolingual}) {
    const RegisterLayout g = BuildRegisterLayout(lists, metrics, f);
    pieces.insert(pieces.end(), {g.tabs, g.row, g.total});
    columns(g.columns, kRegColumnCount);
  }
  const SummaryLayout m = BuildSummaryLayout(lists, metrics);
  pieces.push_back(m.tabs);
  columns(m.columns, 5);
  return pieces;
}

TEST(AccountingColumnsQt, RealFontsChangeOnlyTheMeasuredNumbers) {
  testing::TestApp();
  const QtFontMetrics real;
  const ApproximateFontMetrics approximate;
  const std::vector<std::string> a = Pieces(real);
  const std::vector<std::string> b = Pieces(approximate);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(Shape(a[i]), Shape(b[i])) << i;
  // A font no machine has still measures through the fallback font.
  LayoutSettings lists(StatementLayoutFamily());
  lists.SetFont("formulefn", {"No Such Font At All", 9});
  const RegieLayout r = BuildRegieLayout(lists, real);
  for (int w : r.columns) EXPECT_GT(w, 0);
}

}  // namespace
}  // namespace valmor
