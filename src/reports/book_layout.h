#pragma once
// The page layout of the measurement-book printout (settings "RtfMsbu"):
// its keys and the pieces the printout is written with. Its five columns
// (running number, date, article, description, quantity) are sized in digits
// of the text font the entry row is written in (accounting_columns.h), so
// that they follow the chosen font; the description takes the rest of the
// printable width.
#include <string>

#include "reports/font_metrics.h"
#include "reports/page_layout_build.h"
#include "reports/page_layout_settings.h"

namespace valmor {

// The section of "beschr.ini" (and of "valmor.ini") holding the layout.
inline constexpr const char* kBookLayoutSection = "RtfMsbu";

const LayoutFamily& BookLayoutFamily();

struct BookLayout {
  DocumentLayout document;  // prologue, margins, frame, header/footer/title formats
  // The entry row's paragraph (style "TEXT"), the calculation lines (styles
  // "FORMELN" and "FORMELDESCR"), the quantity below them (style
  // "FORMELTOT") and the closing lines.
  std::string row, formula, formulaDescription, sum, closing;
  // The title page's body formats: contractor, contract block, document title.
  std::string contractor, contract, documentTitle;
  std::string headingRow;  // the column headings in the page header
  int columns[5] = {};     // mm: number, date, article, description, quantity
  int formulaCharLimit = 0;
};

// `codeChars`: the width of a printed code in characters.
BookLayout BuildBookLayout(const LayoutSettings& settings, const FontMetrics& metrics,
                           int codeChars);

}  // namespace valmor
