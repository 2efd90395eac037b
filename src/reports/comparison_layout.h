#pragma once
// The columns of the register's comparison table (landscape A4, widths in
// mm): number 12, article 20, description 101 less the left and right page
// margins, four quantity columns of 18 (estimate, executed, positive and
// negative difference) and four amount columns of 23 in the same order. The
// bilingual table holds both languages in the one description column.
#include <string>
#include <vector>

#include "foundation/bilingual.h"
#include "foundation/dates.h"
#include "reports/page_layout_settings.h"
#include "reports/rtf_output.h"

namespace valmor {

enum ComparisonColumn {
  kCmpNumber,
  kCmpArticle,
  kCmpDescription,
  kCmpEstimated,
  kCmpExecuted,
  kCmpMore,  // positive difference
  kCmpLess,  // negative difference
  kCmpEstimatedAmount,
  kCmpExecutedAmount,
  kCmpMoreAmount,
  kCmpLessAmount,
  kCmpColumnCount
};

struct ComparisonLayout {
  bool bilingual = false;
  int columns[kCmpColumnCount] = {};  // mm
  std::string row;                    // the paragraph format of the rows
  std::string rowDefinition;          // the markup that defines a row of the columns
};

// `rowFormat`: the paragraph format of the table rows (the register's).
ComparisonLayout BuildComparisonLayout(const LayoutSettings& settings, const std::string& rowFormat,
                                       bool bilingual);

// One row, cells by column; `size` is a font size control word or empty.
// The number and the figures are right-aligned, the texts left-aligned.
void WriteComparisonRow(RtfOutput& out, const ComparisonLayout& layout,
                        const std::vector<std::string>& cells, const std::string& size = {});

// The group row and the column headings: `language` is the document
// language of the monolingual table; `date` that of the last entry of
// statement n.
void WriteComparisonHeadings(RtfOutput& out, const ComparisonLayout& layout, Language language,
                             int statement, const CalendarDate& date);

}  // namespace valmor
