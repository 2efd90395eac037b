// valmor-cli export variant: a variant's positions to the exchange file.
#include <iostream>

#include "command.h"
#include "common_options.h"
#include "estimate_project.h"
#include "export_commands.h"
#include "interchange/variant_exchange.h"
#include "print_args.h"
#include "shell/store_set_estimate.h"

namespace valmor::cli {

const char* const kExportVariantUsage =
    "export variant PROJECTDIR --variant N --output FILE.txt [--from CODE] [--to CODE]\n"
    "      [--filter LABELS] [--labels]\n"
    "      the variant's positions as a text file: code, price in euro and measurement\n"
    "      lines (--labels: label lines too)";

namespace {

// Each valued option given without its value is refused, naming the option. --from, --to and
// --filter may be absent, but --output must end up non-empty.
bool TakeExportOptions(std::vector<std::string>& args, interchange::TVariantExportOptions& o,
                       std::string& output, std::string& error) {
  bool missing = false;
  // Each option name is paired with the string it fills, so one loop takes all four.
  for (auto [name, target] : {std::pair{"--output", &output}, {"--from", &o.range.from},
                              {"--to", &o.range.to}, {"--filter", &o.labelFilter}}) {
    if (TakeValue(args, name, *target, missing) && missing) {
      return error = UnexpectedArgument(name), false;
    }
  }
  // Label lines are written only with --labels.
  o.withLabels = TakeFlag(args, "--labels");
  if (output.empty()) return error = UiText("--output fehlt", "Manca --output"), false;
  return true;
}

}  // namespace

// The export's options are taken first, and then the project is opened from the remaining
// arguments. The variant's positions are read from the estimate's massen store after the open.
int RunExportVariant(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  interchange::TVariantExportOptions options;
  std::string output;
  std::string error;
  if (!TakeExportOptions(rest, options, output, error)) {
    return ReportUsage("export variant", error, kExportVariantUsage);
  }
  EstimateArgs parsed;
  EstimateProject project;
  if (const int status =
          OpenFromArgs(rest, "export variant", kExportVariantUsage, parsed, project);
      status >= 0) {
    return status;
  }
  options.variant = parsed.variant;
  const auto outcome = interchange::ExportVariantText(project.Stores().Estimate().massen, options,
                                                      output, project.Ui());
  // Any outcome other than kWritten gives the failure status.
  return outcome == interchange::TExportOutcome::kWritten ? kOk : kFailure;
}

}  // namespace valmor::cli
