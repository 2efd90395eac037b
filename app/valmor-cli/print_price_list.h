#pragma once
// valmor-cli print price-list|planned|bill: the price list, the list of
// planned positions and the bill of quantities of a variant, with the
// options stored by their window and the project's page layout of the mode.
#include <functional>
#include <string>

#include "estimate_print_source.h"
#include "estimate_project.h"
#include "reports/cost_estimate_project.h"
#include "reports/price_list_options.h"
#include "reports/rtf_output.h"

namespace valmor::cli {

// Builds an estimate report of the open project from `files` by `build`:
// the footers name the output file, or `name` in the project's folder.
// Writes the message of a failure (`message`, the cost estimate's by
// default); returns the exit status.
using EstimateReportBuild = std::function<TCostEstimateResult(TCostEstimateSource&)>;
using EstimateReportMessage = std::function<std::string(TCostEstimateStatus, Language)>;
int BuildEstimateReport(Language language, EstimatePrintFiles& files, const std::string& output,
                        const std::string& name,
                        const EstimateReportBuild& build, RtfOutput& document,
                        const EstimateReportMessage& message = CostEstimateStatusMessage);

// The mode named on the command line ("price-list", "planned", "bill");
// false for another word.
bool PriceListModeOf(const std::string& word, PriceListMode& mode);

// Builds the document of `mode` on the open project: the stored options of
// the mode's set, the variant and language of `parsed`, bilingual when
// asked in `layout`. Names the document for `output` (the proposed name in
// the project's folder when empty). Returns the exit status after writing
// any message.
int WritePriceList(EstimateProject& project, const EstimateArgs& parsed, PriceListMode mode,
                   bool bilingual, BilingualLayout layout, const std::string& output,
                   RtfOutput& document, std::string& name);

}  // namespace valmor::cli
