// valmor-cli export list (not yet written).
#include <iostream>

#include "command.h"
#include "export_commands.h"

namespace valmor::cli {

const char* const kExportListUsage = "export list PROJECTDIR --variant N --output FILE.xlsx";

int RunExportList(const std::vector<std::string>&) {
  std::cerr << "valmor-cli export list: not available yet\n";
  return kFailure;
}

}  // namespace valmor::cli
