/*
 * Prepares a run and writes its head before the positions. PrepareRun fixes the document room,
 * language, layout, first running number, paragraph formats and table columns, and returns the
 * variant's percentages; WriteReportTitlePage then writes the prologue and the title page from
 * RunTitlePage. PrepareRun has to come first, since the title page reads the language, layout and
 * document formats it sets. RangeKey and SetCurrencies turn the entered range codes and the
 * currency mode into run state.
 */
#include "reports/estimate_report_head.h"

#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "reports/rtf_title_pages.h"

namespace valmor::cost_estimate {

estimate::TPercentages PrepareRun(Run& run, int tableType, std::size_t bytesPerPosition) {
  // A long document is written into its room instead of being moved as it
  // grows.
  const std::size_t perPosition = bytesPerPosition * (run.options.bilingual ? 2 : 1);
  const store::TMassenDB& massen = run.source.list.massen;
  // 64 KiB plus the per-position size for each record of the slot: 1000 records at 600 bytes in
  // both languages reserve 65536 + 1200000 bytes.
  run.out.Reserve((std::size_t{64} << 10) + massen.RecordCount(run.source.list.slot) * perPosition);
  run.language = run.options.language;
  run.layout = run.options.bilingual ? run.options.layout : BilingualLayout::kNoTable;
  run.number = run.options.firstNumber;
  run.document =
      BuildEstimateLayout(run.source.layout, run.options.numbering,
                          run.layout == BilingualLayout::kHorizontal, run.source.metrics);
  run.columns = SetTableColumns(run.source.layout, tableType);
  return estimate::LoadPercentages(run.source.description, run.options.variant);
}

EstimateTitlePage RunTitlePage(const Run& run, bool landscape) {
  const TCostEstimateOptions& o = run.options;
  EstimateTitlePage page;
  page.documentLanguage = run.language;
  page.titleLanguage = run.source.titleLanguage;
  page.annexNumber = o.annexNumber;
  page.landscape = landscape;
  if (o.bilingual) {
    // The document language's word comes first: German gives "Seite/pagina", Italian
    // "Pagina/Seite".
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

void WriteReportTitlePage(Run& run, const estimate::TPercentages& percentages,
                          const std::string& italianTitle, const std::string& germanTitle) {
  run.out.Line(run.document.prologue);
  EstimateTitlePage page = RunTitlePage(run, run.layout == BilingualLayout::kHorizontal);
  if (run.options.variantComment) {
    page.variantNote =
        VariantNote{percentages.commento, percentages.anmerkung, percentages.angelegt};
  }
  page.italianTitle = italianTitle;
  page.germanTitle = germanTitle;
  WriteEstimateTitlePage(run.out, page, run.source.heading, run.document.formats);
}

// An empty entry stays empty, so an empty to-key makes the range run to the end.
std::string RangeKey(const std::string& entered) {
  return entered.empty() ? std::string() : estimate::StorageKeyOf(CodeToStorage(entered));
}

void SetCurrencies(Run& run) {
  Currencies& c = run.currencies;
  switch (run.options.currency) {
    // Lire always print without decimals and set firstIsEuro false, also when euro follow as the
    // second currency.
    case CurrencyMode::kLire:
      c = {run.Pick("Lire", "lire"), "", 0, false};
      break;
    case CurrencyMode::kEuro:
      c = {"Euro", "", 2, true};
      break;
    case CurrencyMode::kLireAndEuro:
      c = {run.Pick("Lire", "lire"), "Euro", 0, false};
      break;
  }
}

}  // namespace valmor::cost_estimate
