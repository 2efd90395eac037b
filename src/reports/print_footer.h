#pragma once
// The running footer of a printout as it is printed: dated today and naming
// the document, with the file-name details only when the file name is shown.
#include <string>

#include "reports/rtf_formats.h"

namespace valmor {

// `name` is the document's proposed name in the project folder; a given
// `outputPath` (the command line's output file) is named instead.
void SetPrintFooter(const std::string& projectFolder, const std::string& name,
                    const std::string& outputPath, FooterOptions& footer);

}  // namespace valmor
