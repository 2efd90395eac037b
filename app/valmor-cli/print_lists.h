#pragma once
// valmor-cli print lists: the daywork and rental list printouts of one
// progress statement, built on the project opened for reading.
#include <string>
#include <vector>

#include "estimate_project.h"
#include "reports/rtf_output.h"

namespace valmor::cli {

// PROJECTDIR --statement S [--kind daywork|rental] [--list L] [--annex TEXT]
// [--currency lire|euro] [--new-price-codes] and the common options (--lang
// both was turned into German by the caller, which passes `bothLanguages`:
// every list in German, then in Italian). Opens `project`, builds the
// document of every chosen list, names it and streams it into `sink` as it
// is written; returns the exit status (kOk when the whole document went to
// the sink) after writing any message.
int WriteListsPrintout(const std::vector<std::string>& args, bool bothLanguages,
                       const std::string& output, const char* usage, EstimateProject& project,
                       RtfSink& sink, std::string& name);

}  // namespace valmor::cli
