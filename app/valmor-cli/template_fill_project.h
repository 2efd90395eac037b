#pragma once
// Filling templates from a project opened by valmor-cli: the project's data
// and the rows of its new prices, and the faults told on standard error.
#include <filesystem>
#include <string>
#include <vector>

#include "reports/new_prices_table.h"
#include "reports/template_data.h"
#include "reports/template_filler.h"

namespace valmor::cli {

class EstimateProject;

std::vector<NewPriceRow> ProjectNewPriceRows(EstimateProject& project);

// Fills the template at `templatePath` with `values` into `output` (written
// whole or not at all; empty: standard output) and names each fault: the
// exit status (a failure when the template is missing, the output could
// not be written or the template has faults; the document is written then).
int WriteFilledTemplate(const char* command, const std::filesystem::path& templatePath,
                        const TemplateValues& values, const std::string& output,
                        Language language);

// "valmor-cli COMMAND: line N: message" for each fault.
void ReportTemplateFaults(const char* command, const std::vector<TemplateFault>& faults,
                          Language language);

}  // namespace valmor::cli
