// valmor-cli import: files read into a project as the import windows read
// them.
#include <iostream>

#include "command.h"
#include "import_commands.h"

namespace valmor::cli {
namespace {

std::string UsageText() { return kImportVariantUsage; }

int Run(const std::vector<std::string>& args) {
  if (!args.empty()) {
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "variant") return RunImportVariant(rest);
  }
  std::cerr << "usage: valmor-cli " << UsageText() << "\n";
  return kUsage;
}

const CliCommand kImportCommand("import", UsageText(), Run);

}  // namespace
}  // namespace valmor::cli
