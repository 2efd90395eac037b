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
// names the document and streams it into `sink` as it is written;
// returns the exit status (kOk when the whole document went to the sink)
// after writing any message.
int WriteBookPrintout(const std::vector<std::string>& args, bool bilingual,
                      const std::string& output, const char* usage, EstimateProject& project,
                      RtfSink& sink, std::string& name);

}  // namespace valmor::cli
