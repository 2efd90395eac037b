#pragma once
// valmor-cli print statement: the progress statement document, built on the
// project opened for reading; its totals are kept once the document is out.
#include <functional>
#include <string>
#include <vector>

#include "estimate_project.h"
#include "reports/rtf_output.h"

namespace valmor::cli {

// PROJECTDIR --statement S [--format plain|bilingual|vertical]
// [--summing|--no-summing] [--final] [--filter TAG] [--annex TEXT]
// [--currency lire|euro] [--new-price-codes] and the common options (--lang
// both was turned into German by the caller, which passes `bilingual`: the
// bilingual table). Opens `project`, computes the statement, builds its
// document and names it; `keepTotals` stores the statement's totals once the
// document is written (and names the statements to print again). Returns the
// exit status (kOk when the document is ready) after writing any message.
int WriteStatementPrintout(const std::vector<std::string>& args, bool bilingual,
                           const std::string& output, const char* usage, EstimateProject& project,
                           RtfOutput& document, std::string& name,
                           std::function<int()>& keepTotals);

}  // namespace valmor::cli
