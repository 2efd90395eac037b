#include "print_quantities.h"

#include <filesystem>
#include <iostream>

#include "command.h"
#include "reports/quantity_calculation_report.h"
#include "reports/rtf_title_pages.h"

namespace valmor::cli {

int WriteQuantityCalculation(EstimateProject& project, const EstimateArgs& parsed,
                             const QuantityPrintFlags& flags, RtfOutput& document,
                             std::string& name) {
  namespace fs = std::filesystem;
  name = QuantityCalculationFileName(parsed.variant);
  TQuantityOptions options = LoadQuantityOptions(project.User().Options(), project.Title());
  options.common.variant = parsed.variant;
  options.common.language = parsed.language;
  options.common.bilingual = flags.bilingual;
  options.layout =
      flags.bilingual && flags.table ? QuantityLayout::kVertical : QuantityLayout::kNoTable;
  options.allLabels = flags.allLabels;

  const std::string& folder = project.State().projectFolder;
  TCostEstimateFiles files =
      LoadQuantityCalculationFiles(folder, project.State().folders.settingsFile, project.Ui());
  ApproximateFontMetrics metrics;
  const std::string documentPath = flags.output.empty() ? (fs::path(folder) / name).string()
                                                        : fs::absolute(flags.output).string();
  TCostEstimateSource source{
      project.Source(),      files.description, files.heading,  files.layout,       metrics,
      project.Record().euro, project.Title(),   files.preamble, files.closingNotes, {},
      PrintingDay(),         documentPath};
  TCostEstimateResult result = BuildQuantityCalculation(options, source);
  if (result.status != TCostEstimateStatus::kOk) {
    std::cerr << "valmor-cli print: "
              << QuantityCalculationStatusMessage(result.status, parsed.language) << "\n";
    if (!result.unreadable.empty()) std::cerr << "valmor-cli print: " << result.unreadable << "\n";
    return kFailure;
  }
  document = std::move(result.document);
  return kOk;
}

}  // namespace valmor::cli
