// valmor-cli positions: the rows of a variant's estimate list as the editor
// shows them.
#include <iostream>

#include "command.h"
#include "estimate/position_list.h"
#include "estimate_project.h"
#include "printed_code.h"

namespace valmor::cli {
namespace {

constexpr const char* kUsageText =
    "positions PROJECTDIR --variant N\n"
    "      the variant's estimate list: kind, code, short text, unit, quantity, unit price,\n"
    "      total";

// OpenFromArgs returns zero or more when the command is already finished (a usage error or a
// failed opening); a negative status means the project is open.
int Run(const std::vector<std::string>& args) {
  EstimateArgs parsed;
  EstimateProject project;
  if (const int status = OpenFromArgs(args, "positions", kUsageText, parsed, project);
      status >= 0) {
    return status;
  }
  std::string out;
  // The text is printed even when reading stopped early; the failure is reported afterwards with
  // exit status kFailure.
  const bool complete = estimate::PositionListTextOf(out, parsed.variant, project.Source());
  // Column 1 (the code, after the kind) is converted before printing.
  ConvertCodeColumn(out, 1);
  std::cout << out;
  if (!complete) {
    std::cerr << "valmor-cli positions: " << UiText("Fehler beim Lesen", "Errore in lettura")
              << "\n";
    return kFailure;
  }
  return kOk;
}

const CliCommand kPositionsCommand("positions", kUsageText, Run);

}  // namespace
}  // namespace valmor::cli
