/*
 * Fills an EstimateTitlePage from the run's language, options, footer data and page frame, leaving
 * the titles and variant notes for the report to set.
 */
#include "reports/estimate_title.h"

namespace valmor::cost_estimate {

EstimateTitlePage RunTitlePage(const Run& run, bool landscape) {
  const TCostEstimateOptions& o = run.options;
  EstimateTitlePage page;
  page.documentLanguage = run.language;
  page.titleLanguage = run.source.titleLanguage;
  page.annexNumber = o.annexNumber;
  page.landscape = landscape;
  // The page word puts the document language first in bilingual documents.
  if (o.bilingual) {
    page.pageWord = run.Pick("Seite/pagina", "Pagina/Seite");
  } else {
    page.pageWord = run.Pick("Seite", "Pagina");
  }
  page.footer = {o.printDate,
                 o.fileName,
                 o.withPath,
                 o.fileNameTitleOnly,
                 o.smallFont,
                 run.source.printedOn,
                 run.source.documentPath};
  page.frame = run.document.frame;
  return page;
}

}  // namespace valmor::cost_estimate
