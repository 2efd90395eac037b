// valmor-cli quantity: evaluates a measurement text read from standard input.
#include <iostream>
#include <iterator>
#include <string>

#include "command.h"
#include "common_options.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "foundation/label_filter.h"
#include "foundation/measurement_text.h"

namespace valmor::cli {

namespace {

// Any kind other than the three named ones, including plain text lines, is printed as "text".
const char* KindName(MeasurementLineKind kind) {
  switch (kind) {
    case MeasurementLineKind::kCalculation:
      return "calculation";
    case MeasurementLineKind::kAuxiliary:
      return "auxiliary";
    case MeasurementLineKind::kLabel:
      return "label";
    default:
      return "text";
  }
}

constexpr const char* kUsageText =
    "quantity [--structure DESCRIPTOR] [--labels FILTER]  evaluate a measurement text from\n"
    "      standard input: line, kind, value per line, then the total";

int RunQuantity(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, "quantity", kUsageText)) return kUsage;
  std::string structure(kDefaultKeyFormat);
  std::string labels;
  // Only --structure and --labels, each followed by a value, are accepted; anything else, or one
  // of them given last without a value, is a usage error.
  for (size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--structure" && hasValue) {
      structure = args[++i];
    } else if (args[i] == "--labels" && hasValue) {
      labels = args[++i];
    } else {
      return ReportUsage("quantity", UnexpectedArgument(args[i]), kUsageText);
    }
  }
  // An invalid structure returns kUsage, while a bad label filter below returns kFailure.
  if (!SetKeyFormat(structure)) {
    std::cerr << "valmor-cli quantity: invalid structure '" << structure << "'\n";
    return kUsage;
  }
  LabelFilter filter;
  if (!SetLabelFilter(filter, labels)) {
    std::cerr << UiText(LabelFilterErrorMessage()) << "\n";
    return kFailure;
  }
  // All of standard input is read up to end of file as one string; empty input gives no lines,
  // only the total line.
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  const MeasurementText measured = QuantityFromText(text, filter, nullptr, true, false);
  int status = kOk;
  for (const MeasurementLine& line : measured.lines) {
    std::cout << line.sourceLine << '\t';
    // Only calculation and auxiliary lines carry a computed value; label and text lines print
    // their kind with an empty value cell.
    const bool formula = line.kind == MeasurementLineKind::kCalculation ||
                         line.kind == MeasurementLineKind::kAuxiliary;
    // A failing formula prints "error" and its status in place of kind and value, and makes the
    // command fail. The remaining lines and the total are still printed.
    if (formula && !line.result.ok()) {
      std::cout << "error\t" << line.result.status << '\n';
      status = kFailure;
      continue;
    }
    std::cout << KindName(line.kind) << '\t';
    if (formula) std::cout << FormatQuantity(line.result.value);
    std::cout << '\n';
  }
  // The total is printed even when some lines failed.
  std::cout << "total\t" << FormatQuantity(measured.quantity) << '\n';
  return status;
}

const CliCommand kQuantity("quantity", kUsageText, RunQuantity);

}  // namespace

}  // namespace valmor::cli
