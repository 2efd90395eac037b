#pragma once
// Turns estimate-type layout settings into the pieces a document is written
// with: font table, paragraph formats, style sheet, prologue, and the column
// widths of the table layouts.
#include <string>

#include "reports/font_metrics.h"
#include "reports/page_layout_settings.h"
#include "reports/rtf_formats.h"
#include "reports/rtf_prologue.h"

namespace valmor {

struct DocumentLayout {
  int horizontalOffset = 0;  // mm: 0 portrait, 80 in the landscape two-column layout
  int printableWidth = 0;    // mm
  FontTable fonts;
  ParagraphFormats formats;
  std::string styleSheet;
  std::string prologue;
  PageMargins margins;
  PageFrame frame;
  int halfWidth = 0;         // mm, the columns of the horizontal table layout
  int formulaCharLimit = 0;  // characters of a formula line
};

// `numbering`: the report numbers its items (the number column shifts the
// text); `landscape`: the two-column horizontal layout.
DocumentLayout BuildEstimateLayout(const LayoutSettings& settings, bool numbering, bool landscape,
                                   const FontMetrics& metrics);

// Cell widths (mm) of the report table layouts 0 to 3; 0 where a type has no
// such cell. The code column is 28 mm in every type.
struct TableColumns {
  int code = 28;
  int half = 0;
  int unitCell = 0;
  int priceWordCell = 0;
  int currencyCell = 0;
  int labelCell = 0;
  int formulaCell = 0;
  int extraCell = 0;
};

TableColumns SetTableColumns(const LayoutSettings& settings, int layoutType);

// `count` formula-font digits in whole millimetres.
int FormulaCharsToMm(const LayoutSettings& settings, const FontMetrics& metrics, int count);

}  // namespace valmor
