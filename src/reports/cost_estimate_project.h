#pragma once
// What a cost estimate reads from the project's files besides its stores:
// the description file ("beschr.ini") with the title-page values, the page
// layout "RtfKst" (the project's own, else the program's default from
// "valmor.ini") and the preamble and closing notes of the cost estimate.
#include <filesystem>
#include <string>

#include "platform/interaction/interaction.h"
#include "reports/cost_estimate_report.h"

namespace valmor {

struct TCostEstimateFiles {
  ProfileFile description;
  ProjectHeading heading;
  LayoutSettings layout{EstimateLayoutFamily()};
  TextPair preamble;
  TextPair closingNotes;
};

TCostEstimateFiles LoadCostEstimateFiles(const std::string& projectFolder,
                                         const std::filesystem::path& programSettings,
                                         Interaction& ui);

// The same for another report of the estimate family: its page-layout
// section, and its preamble and closing notes by their remark index (0-9),
// with their headings ("Vorbemerkung", "Nachbemerkung"...) when asked.
struct EstimateReportFileKeys {
  const char* layoutSection;
  int preambleIndex;
  int closingNotesIndex;
  bool headedRemarks = false;
};
TCostEstimateFiles LoadEstimateReportFiles(const std::string& projectFolder,
                                           const std::filesystem::path& programSettings,
                                           Interaction& ui, const EstimateReportFileKeys& keys);

}  // namespace valmor
