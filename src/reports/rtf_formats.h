#pragma once
// The ready-made paragraph formats a document is written with (built by the
// page-layout settings), and the page options of title pages and running
// footers. Every format string ends with a blank, so text can follow it.
#include <string>

#include "foundation/dates.h"

namespace valmor {

struct ParagraphFormats {
  std::string header;                // running header
  std::string footer;                // running footer, closing block
  std::string title;                 // title block of the title page
  std::string documentType;          // document-type block of the title page
  std::string office;                // office block of the title-page footer
  std::string itemText;              // style 1
  std::string formula;               // style 2
  std::string formulaDescription;    // style 3
  std::string quantity;              // style 4
  std::string unit;                  // style 5
  std::string sum;                   // style 6
  std::string total;                 // style 7
  std::string comparisonTotal;       // style 8
  std::string tableText;             // style 9
  std::string verticalTableText;     // style 10
  std::string verticalTableFormula;  // style 11
};

// What the running footers print besides their fixed content. The date and
// the name are written as text: a word processor that does not evaluate
// fields, or evaluates them on its own scratch copy, still prints them right.
struct FooterOptions {
  bool printDate = false;
  bool fileName = false;
  bool withPath = false;           // the file name with its folder
  bool fileNameTitleOnly = false;  // the file name on the title page only
  bool smallFont = false;          // the file name in 6 points
  CalendarDate printedOn;          // the day of printing
  std::string documentPath;        // the document's name, with its folder
};

// Margins and borders of the pages (millimetres).
struct PageFrame {
  int marginTop = 20;
  int marginBottom = 20;
  bool borderTitlePage = false;
  bool borderFollowingPages = false;
};

}  // namespace valmor
