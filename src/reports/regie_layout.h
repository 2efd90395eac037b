#pragma once
// The page layout of the daywork and rental list printouts (settings
// "RtfRegie"): its keys, the paragraph formats the lists are written with
// and the page header with the two heading rows. The seven columns (number,
// unit, date, quantity, unit price, partial amount, total amount) are sized
// in digits of the formula font (accounting_columns.h), so that they follow
// the chosen font; the total column takes what is left of the printable width.
#include <string>

#include "foundation/bilingual.h"
#include "reports/font_metrics.h"
#include "reports/page_layout_build.h"
#include "reports/page_layout_settings.h"
#include "reports/rtf_output.h"

namespace valmor {

// The section of "beschr.ini" (and of "valmor.ini") holding the layout.
inline constexpr const char* kRegieLayoutSection = "RtfRegie";

const LayoutFamily& RegieLayoutFamily();

struct RegieLayout {
  DocumentLayout document;  // prologue, margins, frame, header/footer/title formats
  // Style "FORMELN" (the dated lines and the entry's total), style "TEXT"
  // (number, name, article, description and unit of an entry), style
  // "SUMME" (the list total and the contract rate) and the closing lines.
  std::string line, entry, sum, closing;
  // The title page's body formats: contractor, contract block, document title.
  std::string contractor, contract, documentTitle;
  std::string headingRow;  // the heading rows of the page header
  int columns[7] = {};     // mm
};

RegieLayout BuildRegieLayout(const LayoutSettings& settings, const FontMetrics& metrics);

// The page header's two heading rows in the columns of `layout`: an empty
// cell over the number, "Name" (daywork only) over unit and date, and the
// article over the rest; then the seven column headings.
void WriteRegieHeadingRows(RtfOutput& out, const RegieLayout& layout, bool daywork,
                           Language language);

}  // namespace valmor
