#pragma once
// The page layout of the progress statement (settings "RtfReg", the keys of
// the daywork and rental lists' layout) and its three ways of laying out the
// item list: without table (tab-separated paragraphs, portrait), the
// bilingual table (landscape, an Italian and a German description column)
// and the monolingual table (portrait). Every column is sized in digits of
// the formula font (accounting_columns.h), so that documents come out alike
// with and without a printer; the description takes what is left of the width.
#include <string>
#include <vector>

#include "foundation/bilingual.h"
#include "reports/font_metrics.h"
#include "reports/page_layout_build.h"
#include "reports/page_layout_settings.h"
#include "reports/rtf_output.h"

namespace valmor {

inline constexpr const char* kStatementLayoutSection = "RtfReg";

enum class StatementFormat { kPlain, kBilingual, kVertical };

const LayoutFamily& StatementLayoutFamily();

// The columns of a row, left to right. The bilingual table has two
// description columns (Italian, then German); the others one.
enum StatementColumn {
  kStmtNumber,
  kStmtArticle,
  kStmtDescription,
  kStmtDescriptionGerman,  // bilingual table only
  kStmtQuantity,
  kStmtPrice,
  kStmtPartial,
  kStmtTotal,
  kStmtColumnCount
};

struct StatementLayout {
  StatementFormat format = StatementFormat::kBilingual;
  DocumentLayout document;  // prologue, margins, frame, header/footer/title formats
  // Paragraph formats: "FORMELN" (rows), "TEXT" (category headings),
  // "SUMME" (totals), the closing lines, and the title page's body formats.
  std::string line, entry, sum, closing;
  std::string contractor, contract, documentTitle;
  std::string headingRow;
  // Tab stops of the plain format: every column, or (captions) the number,
  // the article, the description and the total only.
  std::string tabs, wideTabs;
  // The landscape body's header and footer (bilingual table).
  std::string landscapeHeader, landscapeFooter;
  int width = 0;                       // mm of the body's printable width
  int columns[kStmtColumnCount] = {};  // mm; 0 for a column the format lacks
  bool Has(StatementColumn c) const { return columns[c] > 0; }
};

StatementLayout BuildStatementLayout(const LayoutSettings& settings, const FontMetrics& metrics,
                                     StatementFormat format);

// One row: `cells[c]` is the markup of column c (columns the format lacks are
// ignored). Tables write a table row; the plain format one paragraph with a
// tab between the columns. `rule` draws a line under the row; `wide` gives
// the quantity and price columns to the (last) description, for captions.
void WriteStatementRow(RtfOutput& out, const StatementLayout& layout, const std::string& format,
                       const std::vector<std::string>& cells, bool rule = false, bool wide = false);

// The table headings of the page header. `language` is the document
// language (the bilingual table names both); `euro` names the currency.
void WriteStatementHeadings(RtfOutput& out, const StatementLayout& layout, Language language,
                            bool euro);

}  // namespace valmor
