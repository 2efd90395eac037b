#pragma once
// The register summary document: the title page, then each position with
// its article, description, unit price and unit, its entries with their
// register numbers (and, when asked, dates), and a line per statement with
// the cumulative quantity and amount; the closing line with place and date.
// It lays out what ComputeRegisterSummary returns.
#include <string>

#include "accounting/register_summary.h"
#include "foundation/bilingual.h"
#include "reports/rtf_formats.h"
#include "reports/rtf_output.h"
#include "reports/statement_printout.h"

namespace valmor {

struct TSummaryPrintOptions {
  int statement = 1;
  Language language = Language::German;
  bool euro = true;
  bool withLists = false;      // daywork and rental entries
  bool entryDates = false;     // the date of each entry
  bool newPriceCodes = false;  // the display code before "NP n"
  std::string annexNumber;
  CalendarDate documentDate;  // none: the last entry of book n
  FooterOptions footer;
};

bool StreamSummaryPrintout(const accounting::SummaryResult& result,
                           const TSummaryPrintOptions& options, TStatementPrintSource& source,
                           RtfSink& sink);
RtfOutput BuildSummaryPrintout(const accounting::SummaryResult& result,
                               const TSummaryPrintOptions& options, TStatementPrintSource& source);

// "sumreg<n>.rtf".
std::string SummaryPrintoutFileName(int statement);

}  // namespace valmor
