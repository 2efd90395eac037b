// valmor-cli import: files read into a project or an archive, and positions,
// books and lists filled from other variants and projects, as the import
// windows do it.
#include <iostream>

#include "command.h"
#include "import_commands.h"

namespace valmor::cli {
namespace {

std::string UsageText() {
  return std::string(kImportVariantUsage) + "\n" + kImportReferencePricesUsage + "\n" +
         kImportPositionsUsage + "\n" + kImportBookUsage;
}

int Run(const std::vector<std::string>& args) {
  if (!args.empty()) {
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "variant") return RunImportVariant(rest);
    if (args[0] == "reference-prices") return RunImportReferencePrices(rest);
    if (args[0] == "positions") return RunImportPositions(rest);
    if (args[0] == "book") return RunImportBook(rest);
  }
  std::cerr << "usage: valmor-cli " << UsageText() << "\n";
  return kUsage;
}

const CliCommand kImportCommand("import", UsageText(), Run);

}  // namespace
}  // namespace valmor::cli
