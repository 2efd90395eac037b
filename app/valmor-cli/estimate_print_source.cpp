/*
 * EstimatePrintFiles pairs an open estimate project with the cost-estimate files loaded for it,
 * and builds print sources from both. The one-argument constructor loads those files from the
 * project folder and the settings file, then delegates to the constructor that takes them. Source
 * combines project data, loaded files, the print day and a document path into one
 * TCostEstimateSource.
 */
#include "estimate_print_source.h"

#include <filesystem>
#include <utility>

#include "reports/rtf_title_pages.h"

namespace valmor::cli {

EstimatePrintFiles::EstimatePrintFiles(EstimateProject& project)
    : EstimatePrintFiles(project,
                         LoadCostEstimateFiles(project.State().projectFolder,
                                               project.State().folders.settingsFile,
                                               project.Ui())) {}

EstimatePrintFiles::EstimatePrintFiles(EstimateProject& project, TCostEstimateFiles files)
    : project_(project), files_(std::move(files)) {}

TCostEstimateSource EstimatePrintFiles::Source(const std::string& name, const std::string& output) {
  namespace fs = std::filesystem;
  // Without an output path the document is named `name` inside the project folder; a given path is
  // made absolute against the current folder.
  const std::string documentPath =
      output.empty() ? (fs::path(project_.State().projectFolder) / name).string()
                     : fs::absolute(output).string();
  // The fields are given by position, so their order must follow TCostEstimateSource; the empty
  // braces leave one field value-initialised.
  return TCostEstimateSource{project_.Source(),      files_.description, files_.heading,
                             files_.layout,          metrics_,           project_.Record().euro,
                             project_.Title(),       files_.preamble,    files_.closingNotes,
                             {},                     PrintingDay(),      documentPath};
}

}  // namespace valmor::cli
