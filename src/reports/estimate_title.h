#pragma once
// The title page of an estimate report as the run's options ask for it.
#include "reports/cost_estimate_run.h"
#include "reports/rtf_title_pages.h"

namespace valmor::cost_estimate {

// Document and title-page language, annex number, page word ("Seite",
// "Pagina", or both joined in bilingual documents), footer options and page
// frame of `run`; the titles, the variant notes and the compared variants
// are the report's to set.
EstimateTitlePage RunTitlePage(const Run& run, bool landscape);

}  // namespace valmor::cost_estimate
