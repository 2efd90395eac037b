/*
 * Gathers what an estimate-family report reads from the project folder. That is the description
 * profile and its title-page heading, the page layout built from the description and the program
 * settings, and the preamble and closing notes as remarks. LoadCostEstimateFiles only supplies the
 * cost estimate's layout section and remark numbers to LoadEstimateReportFiles.
 */
#include "reports/cost_estimate_project.h"

#include "shell/description_file.h"
#include "shell/remark_texts.h"

namespace valmor {

namespace {
constexpr int kPreambleIndex = 4;      // "vorb_kosten"
constexpr int kClosingNotesIndex = 9;  // "nachb_kosten"
}  // namespace

TCostEstimateFiles LoadCostEstimateFiles(const std::string& projectFolder,
                                         const std::filesystem::path& programSettings,
                                         Interaction& ui) {
  return LoadEstimateReportFiles(projectFolder, programSettings, ui,
                                 {kCostEstimateLayoutSection, kPreambleIndex, kClosingNotesIndex});
}

TCostEstimateFiles LoadEstimateReportFiles(const std::string& projectFolder,
                                           const std::filesystem::path& programSettings,
                                           Interaction& ui, const EstimateReportFileKeys& keys) {
  // The description file is opened first because both the heading and the layout are read from it.
  // The other members start empty and are filled below.
  TCostEstimateFiles files{ProfileFile(shell::DescriptionPath(projectFolder)),
                           {},
                           LayoutSettings(EstimateLayoutFamily()),
                           {},
                           {}};
  files.heading = ReadProjectHeading(files.description);
  const ProfileFile program(programSettings);
  files.layout =
      LoadLayout(EstimateLayoutFamily(), files.description, program, keys.layoutSection)
          .settings;
  files.preamble = shell::GetRemark(projectFolder, keys.preambleIndex, keys.headedRemarks, ui);
  files.closingNotes =
      shell::GetRemark(projectFolder, keys.closingNotesIndex, keys.headedRemarks, ui);
  return files;
}

}  // namespace valmor
