// valmor-cli import book: entries of another measurement book copied into a
// book, as the measurement-book editor's import does.
#include <iostream>

#include "command.h"
#include "common_options.h"
#include "import_commands.h"

namespace valmor::cli {

const char* const kImportBookUsage =
    "import book PROJECTDIR --statement S [--from SOURCEDIR] --source-statement B ...";

int RunImportBook(const std::vector<std::string>& args) {
  (void)args;
  std::cerr << "usage: valmor-cli " << kImportBookUsage << "\n";
  return kUsage;
}

}  // namespace valmor::cli
