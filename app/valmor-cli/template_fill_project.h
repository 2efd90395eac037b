#pragma once
// Filling templates from a project opened by valmor-cli: the project's data
// and the rows of its new prices, and the faults told on standard error.
#include <string>
#include <vector>

#include "reports/new_prices_table.h"
#include "reports/template_data.h"
#include "reports/template_filler.h"

namespace valmor::cli {

class EstimateProject;

std::vector<NewPriceRow> ProjectNewPriceRows(EstimateProject& project);

// "valmor-cli COMMAND: line N: message" for each fault.
void ReportTemplateFaults(const char* command, const std::vector<TemplateFault>& faults,
                          Language language);

}  // namespace valmor::cli
