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

// The same for any estimate report: its page-layout section and the
// indices of its preamble and closing notes among the remark texts.
TCostEstimateFiles LoadEstimateReportFiles(const std::string& projectFolder,
                                           const std::filesystem::path& programSettings,
                                           Interaction& ui, const std::string& layoutSection,
                                           int preambleIndex, int closingNotesIndex);

TCostEstimateFiles LoadCostEstimateFiles(const std::string& projectFolder,
                                         const std::filesystem::path& programSettings,
                                         Interaction& ui);

}  // namespace valmor
