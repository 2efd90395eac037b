#pragma once
// The head the estimate reports share: the prologue and the title page of
// the run's document with its titles, and the currencies the run prints in.
#include <cstddef>
#include <string>

#include "estimate/percentages.h"
#include "reports/cost_estimate_run.h"
#include "reports/rtf_title_pages.h"

namespace valmor::cost_estimate {

// Sets up the run after its checks: room for the document
// (`bytesPerPosition` a position, twice that in both languages), the
// language, the layout (none without both languages), the running number,
// the paragraph formats and the table columns of `tableType`. Returns the
// variant's percentages.
estimate::TPercentages PrepareRun(Run& run, int tableType, std::size_t bytesPerPosition);

// The title page as the run's options ask for it: document and title-page
// language, annex number, page word ("Seite", "Pagina", or both joined in
// bilingual documents), footer options and page frame; the titles, the
// variant notes and the compared variants are the report's to set.
EstimateTitlePage RunTitlePage(const Run& run, bool landscape);

// The prologue and `WriteEstimateTitlePage` with the run's options (annex,
// page word, landscape for the horizontal table, variant comment, footer
// options) and the two titles.
void WriteReportTitlePage(Run& run, const estimate::TPercentages& percentages,
                          const std::string& italianTitle, const std::string& germanTitle);

// The storage key of a code entered as the start or end of the range ("" for
// an empty entry).
std::string RangeKey(const std::string& entered);

// Fixes run.currencies by the currency mode: "Lire" (or "lire" in Italian)
// with 0 decimals, "Euro" with 2, or lire followed by euro.
void SetCurrencies(Run& run);

}  // namespace valmor::cost_estimate
