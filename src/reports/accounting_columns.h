#pragma once
// The column widths of the site-accounting documents, kept in one place.
// Each document has a column list: character-width columns given in digits
// of the layout's measuring font, columns of fixed millimetres where the
// document's own layout gives them, and the column or columns that take the
// rest of the width. One measurement turns every list into millimetres: a
// digit is the width of "0" in whole millimetres rounded up (CharWidthMm,
// never less than 1) through the FontMetrics given, so the windows (real
// fonts) and the command line (approximate widths) write documents that
// differ only in the measured widths, and neither needs a printer.
#include <string>
#include <vector>

#include "reports/font_metrics.h"
#include "reports/page_layout_settings.h"

namespace valmor {

// The tables of the accounting documents. The widths come in this order:
//   kBook:               number, date, article, description (rest), quantity;
//                        measured in digits of the text font ("testofn"),
//                        the font the entry row is written in.
//   kRegieList:          number, unit, date, quantity, unit price, partial
//                        amount, total amount (rest).
//   kStatementPlain,
//   kStatementVertical,
//   kStatementBilingual: in the order of StatementColumn; the German
//                        description is 0 except in the bilingual table.
//   kRegisterTable,
//   kRegisterBilingual:  in the order of RegisterColumn, fixed millimetres;
//                        the German description is 0 in the monolingual table.
//   kRegisterPlain:      number, date, article, description (rest), book
//                        number, entry number, quantity, unit price, amount
//                        and the gap before the right edge.
//   kSummary:            article, price and unit (rest), register number,
//                        quantity, amount.
// All but kBook measure in digits of the formula font ("formulefn").
enum class AccountingTable {
  kBook,
  kRegieList,
  kStatementPlain,
  kStatementVertical,
  kStatementBilingual,
  kRegisterTable,
  kRegisterBilingual,
  kRegisterPlain,
  kSummary,
};

// The widths in millimetres of `table` across `width` mm of the page.
// Character-width columns too wide for the page shrink alike so that the rest
// columns keep their least width; the rest columns then take what is left.
// `codeChars`: the width of a printed code in characters (the book's article
// column); the other tables ignore it.
std::vector<int> AccountingColumnWidths(AccountingTable table, const LayoutSettings& settings,
                                        const FontMetrics& metrics, int width, int codeChars = 0);

// The width of one "0" of `fontKey` in whole millimetres, at least 1 (a
// font the metrics cannot measure still gives columns).
int DigitWidthMm(const LayoutSettings& settings, const FontMetrics& metrics, const char* fontKey);

// Tab stops at `mm` from the left edge of the text, left- and right-aligned.
std::string TabAt(int mm);
std::string RightTabAt(int mm);

}  // namespace valmor
