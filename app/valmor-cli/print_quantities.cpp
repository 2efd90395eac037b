/*
 * Builds the quantity calculation of one variant through the shared BuildEstimateReport. The
 * stored options are overlaid by the command-line flags, and failures are reported with the
 * quantity calculation's own status messages.
 */
#include "print_quantities.h"

#include "print_price_list.h"
#include "reports/quantity_calculation_report.h"
#include "reports/rtf_title_pages.h"

namespace valmor::cli {

int WriteQuantityCalculation(EstimateProject& project, const EstimateArgs& parsed,
                             const QuantityPrintFlags& flags, RtfOutput& document,
                             std::string& name) {
  name = QuantityCalculationFileName(parsed.variant);
  TQuantityOptions options = LoadQuantityOptions(project.User().Options(), project.Title());
  options.common.variant = parsed.variant;
  options.common.language = parsed.language;
  options.common.bilingual = flags.bilingual;
  // The vertical table needs both --tables and bilingual output; --tables alone still gives
  // kNoTable.
  options.layout =
      flags.bilingual && flags.table ? QuantityLayout::kVertical : QuantityLayout::kNoTable;
  options.allLabels = flags.allLabels;

  EstimatePrintFiles files(
      project, LoadQuantityCalculationFiles(project.State().projectFolder,
                                            project.State().folders.settingsFile, project.Ui()));
  return BuildEstimateReport(
      parsed.language, files, flags.output, name,
      [&](TCostEstimateSource& source) { return BuildQuantityCalculation(options, source); },
      document, QuantityCalculationStatusMessage);
}

}  // namespace valmor::cli
