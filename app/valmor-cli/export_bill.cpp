// valmor-cli export bill (not yet written).
#include <iostream>

#include "command.h"
#include "export_commands.h"

namespace valmor::cli {

const char* const kExportBillUsage = "export bill PROJECTDIR --variant N --output FILE.xlsx";

int RunExportBill(const std::vector<std::string>&) {
  std::cerr << "valmor-cli export bill: not available yet\n";
  return kFailure;
}

}  // namespace valmor::cli
