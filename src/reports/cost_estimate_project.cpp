#include "reports/cost_estimate_project.h"

#include "shell/description_file.h"
#include "shell/remark_texts.h"

namespace valmor {

namespace {
constexpr int kPreambleIndex = 4;      // "vorb_kosten"
constexpr int kClosingNotesIndex = 9;  // "nachb_kosten"
}  // namespace

TCostEstimateFiles LoadEstimateReportFiles(const std::string& projectFolder,
                                           const std::filesystem::path& programSettings,
                                           Interaction& ui, const std::string& layoutSection,
                                           int preambleIndex, int closingNotesIndex) {
  TCostEstimateFiles files{ProfileFile(shell::DescriptionPath(projectFolder)),
                           {},
                           LayoutSettings(EstimateLayoutFamily()),
                           {},
                           {}};
  files.heading = ReadProjectHeading(files.description);
  const ProfileFile program(programSettings);
  files.layout =
      LoadLayout(EstimateLayoutFamily(), files.description, program, layoutSection).settings;
  files.preamble = shell::GetRemark(projectFolder, preambleIndex, false, ui);
  files.closingNotes = shell::GetRemark(projectFolder, closingNotesIndex, false, ui);
  return files;
}

TCostEstimateFiles LoadCostEstimateFiles(const std::string& projectFolder,
                                         const std::filesystem::path& programSettings,
                                         Interaction& ui) {
  return LoadEstimateReportFiles(projectFolder, programSettings, ui, kCostEstimateLayoutSection,
                                 kPreambleIndex, kClosingNotesIndex);
}

}  // namespace valmor
