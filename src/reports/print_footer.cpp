/*
 * Stamps a printout's footer with today's date and the document's path, and clears the file-name
 * details when no file name is shown.
 */
#include "reports/print_footer.h"

#include <filesystem>

#include "reports/rtf_title_pages.h"

namespace valmor {

void SetPrintFooter(const std::string& projectFolder, const std::string& name,
                    const std::string& outputPath, FooterOptions& footer) {
  if (!footer.fileName) footer.withPath = footer.fileNameTitleOnly = footer.smallFont = false;
  footer.printedOn = PrintingDay();
  // A relative output path is made absolute against the working directory.
  footer.documentPath = outputPath.empty() ? (std::filesystem::path(projectFolder) / name).string()
                                           : std::filesystem::absolute(outputPath).string();
}

}  // namespace valmor
