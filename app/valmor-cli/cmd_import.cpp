// valmor-cli import: files read into a project or an archive as the import
// windows read them.
#include <iostream>

#include "command.h"
#include "import_commands.h"

namespace valmor::cli {
namespace {

std::string UsageText() {
  return std::string(kImportVariantUsage) + "\n" + kImportReferencePricesUsage;
}

int Run(const std::vector<std::string>& args) {
  if (!args.empty()) {
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "variant") return RunImportVariant(rest);
    if (args[0] == "reference-prices") return RunImportReferencePrices(rest);
  }
  std::cerr << "usage: valmor-cli " << UsageText() << "\n";
  return kUsage;
}

const CliCommand kImportCommand("import", UsageText(), Run);

}  // namespace
}  // namespace valmor::cli
