// valmor-cli export: workbooks of a project written as the export windows
// write them.
#include <iostream>

#include "command.h"
#include "export_commands.h"

namespace valmor::cli {
namespace {

// One usage line per export form, shown both for help and for a missing or unknown form.
std::string UsageText() {
  return std::string(kExportBillUsage) + "\n" + kExportListUsage + "\n" + kExportComparisonUsage + "\n" + kExportVariantUsage + "\n" + kExportAnnexC1Usage;
}

// Dispatches on the first word and passes the rest without it. A missing or unknown form prints
// every usage line and returns kUsage.
int Run(const std::vector<std::string>& args) {
  if (!args.empty()) {
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "bill") return RunExportBill(rest);
    if (args[0] == "list") return RunExportList(rest);
    if (args[0] == "comparison") return RunExportComparison(rest);
    if (args[0] == "variant") return RunExportVariant(rest);
    if (args[0] == "annex-c1") return RunExportAnnexC1(rest);
  }
  std::cerr << "usage: valmor-cli " << UsageText() << "\n";
  return kUsage;
}

// UsageText() is evaluated once, when the command object is built at static initialisation.
const CliCommand kExportCommand("export", UsageText(), Run);

}  // namespace
}  // namespace valmor::cli
