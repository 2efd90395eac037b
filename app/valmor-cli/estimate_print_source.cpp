#include "estimate_print_source.h"

#include <filesystem>

#include "reports/rtf_title_pages.h"

namespace valmor::cli {

EstimatePrintFiles::EstimatePrintFiles(EstimateProject& project)
    : project_(project),
      files_(LoadCostEstimateFiles(project.State().projectFolder,
                                   project.State().folders.settingsFile, project.Ui())) {}

TCostEstimateSource EstimatePrintFiles::Source(const std::string& name, const std::string& output) {
  namespace fs = std::filesystem;
  const std::string documentPath =
      output.empty() ? (fs::path(project_.State().projectFolder) / name).string()
                     : fs::absolute(output).string();
  return TCostEstimateSource{project_.Source(),      files_.description, files_.heading,
                             files_.layout,          metrics_,           project_.Record().euro,
                             project_.Title(),       files_.preamble,    files_.closingNotes,
                             {},                     PrintingDay(),      documentPath};
}

}  // namespace valmor::cli
