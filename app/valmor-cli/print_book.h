#pragma once
// valmor-cli print book: the measurement-book printout of one progress
// statement's book, built on the project opened for reading.
#include <string>
#include <vector>

#include "estimate_project.h"
#include "reports/rtf_output.h"

namespace valmor::cli {

// PROJECTDIR --statement S and the common options (--lang both was turned
// into German by the caller, which passes `bilingual`). Opens `project`,
// builds the document and names it; returns the exit status (kOk when the
// document is ready) after writing any message.
int WriteBookPrintout(const std::vector<std::string>& args, bool bilingual,
                      const std::string& output, const char* usage, EstimateProject& project,
                      RtfOutput& document, std::string& name);

}  // namespace valmor::cli
