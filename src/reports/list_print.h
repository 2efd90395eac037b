#pragma once
// The list printout: the rows of a tree list (estimate, catalogue, safety,
// new-price or sums list) as a Rich Text table on portrait A4, with the
// list's column headings, one row per loaded row in depth-first order, and
// the list's footer as the last row.
#include <string>
#include <vector>

#include "platform/rows/tree_rows.h"
#include "reports/font_metrics.h"
#include "reports/rtf_output.h"

namespace valmor {

// One printed column of the list: which value of the rows it shows, its
// heading in the document's language, its share of the page width (the
// list's column width on screen serves) and whether its figures stand on
// the right. A column is never narrower than its bold heading; a column of
// figures also holds its widest figure and its footer on one line, and a
// column summed up in the footer any sum up to "999.999.999,99" in bold.
struct TListPrintColumn {
  int column = 0;  // value column of the rows
  std::string heading;
  int weight = 1;
  bool rightAligned = false;
  // The column holds position codes: printed as every document prints
  // codes (CodeToPrint: without trailing zero levels when the print menu
  // asks for it).
  bool code = false;
};

struct TListDocument {
  std::string title;     // on top of the first page and in the page header
  std::string pageWord;  // "Seite" / "Pagina", before the page number
  std::vector<TListPrintColumn> columns;
  // The list's footer, one text per printed column (empty: blank cell);
  // printed as a last row when any text is given.
  std::vector<std::string> footer;
  // Only rows that are positions (kinds "P" and "S"): headings, base texts
  // and missing texts are left out.
  bool positionsOnly = false;
};

// True for the rows "Nur Positionen" prints: kind "P", and kind "S", the
// rows the lists add up together with the positions.
bool IsPrintedPosition(const TTreeNode& row);

// The whole document. The code (first printed column) is indented by the
// row's depth; headings (rows of kind "T" or with children) and the column
// headings are bold. Every text from the rows and the title is escaped.
// `metrics` measures the texts that size the columns.
RtfOutput WriteListDocument(const TTreeRows& rows, const TListDocument& list,
                            const FontMetrics& metrics);

// The cell widths in millimetres, the printable width shared by the
// columns' weights, each column at least as wide as its measured texts
// (the cells' inner margins included): its heading, its figures when it is
// right-aligned, and the cells of one word (a date, a code) of a left-aligned
// column. The widest column gives up what the others need beyond their
// share.
std::vector<int> ListCellWidths(const TTreeRows& rows, const TListDocument& list,
                                const FontMetrics& metrics);

}  // namespace valmor
