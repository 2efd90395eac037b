/*
 * Builds the price list, the planned positions and the bill of quantities through
 * BuildEstimateReport, which other estimate reports share. WritePriceList starts from the mode's
 * default options and overlays the stored ones, then the variant, language and bilingual choice.
 * It loads the report files named by the mode's layout section and text indices and passes
 * BuildPriceList as the builder.
 */
#include "print_price_list.h"

#include <filesystem>
#include <iostream>

#include "command.h"
#include "reports/cost_estimate_project.h"
#include "reports/price_list_report.h"
#include "reports/rtf_title_pages.h"

namespace valmor::cli {

int BuildEstimateReport(Language language, EstimatePrintFiles& files, const std::string& output,
                        const std::string& name, const EstimateReportBuild& build,
                        RtfOutput& document, const EstimateReportMessage& message) {
  TCostEstimateSource source = files.Source(name, output);
  // The builder runs on a source that names `name` and `output`. On failure, its message and any
  // unreadable item go to standard error and `document` is left untouched.
  const TCostEstimateResult result = build(source);
  if (result.status != TCostEstimateStatus::kOk) {
    std::cerr << "valmor-cli print: " << message(result.status, language) << "\n";
    if (!result.unreadable.empty()) std::cerr << "valmor-cli print: " << result.unreadable << "\n";
    return kFailure;
  }
  document = result.document;
  return kOk;
}

bool PriceListModeOf(const std::string& word, PriceListMode& mode) {
  if (word == "price-list") {
    mode = PriceListMode::kPriceList;
  } else if (word == "planned") {
    mode = PriceListMode::kPlanned;
  } else if (word == "bill") {
    mode = PriceListMode::kBill;
  } else {
    return false;
  }
  return true;
}

int WritePriceList(EstimateProject& project, const EstimateArgs& parsed, PriceListMode mode,
                   bool bilingual, BilingualLayout layout, const std::string& output,
                   RtfOutput& document, std::string& name) {
  name = PriceListFileName(mode, parsed.variant, parsed.language);
  TPriceListOptions options = DefaultPriceListOptions(mode, project.Title());
  ReadStoredOptions(project.User().Options(), options);
  options.common.variant = parsed.variant;
  options.common.language = parsed.language;
  options.common.bilingual = bilingual;
  // The bilingual layout applies only to bilingual output; a single language always gets kNoTable.
  options.common.layout = bilingual ? layout : BilingualLayout::kNoTable;

  const PriceListModeInfo& info = ModeInfo(mode);
  const std::string& folder = project.State().projectFolder;
  EstimatePrintFiles files(
      project,
      LoadEstimateReportFiles(folder, project.State().folders.settingsFile, project.Ui(),
                              {info.layoutSection, info.preambleIndex, info.closingNotesIndex}));
  return BuildEstimateReport(
      parsed.language, files, output, name,
      [&](TCostEstimateSource& source) { return BuildPriceList(options, source); }, document);
}

}  // namespace valmor::cli
