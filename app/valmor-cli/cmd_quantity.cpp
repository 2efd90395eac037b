// valmor-cli quantity: evaluates a measurement text read from standard input.
#include <iostream>
#include <iterator>
#include <string>

#include "command.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "foundation/label_filter.h"
#include "foundation/measurement_text.h"

namespace valmor::cli {

namespace {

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

int RunQuantity(const std::vector<std::string>& args) {
  std::string structure(kDefaultKeyFormat);
  std::string labels;
  bool italian = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--structure" && hasValue) {
      structure = args[++i];
    } else if (args[i] == "--labels" && hasValue) {
      labels = args[++i];
    } else if (args[i] == "--lang" && hasValue) {
      italian = args[++i] == "it";
    } else {
      std::cerr << "valmor-cli quantity: unexpected argument '" << args[i] << "'\n";
      return kUsage;
    }
  }
  if (!SetKeyFormat(structure)) {
    std::cerr << "valmor-cli quantity: invalid structure '" << structure << "'\n";
    return kUsage;
  }
  LabelFilter filter;
  if (!SetLabelFilter(filter, labels)) {
    const TextPair message = LabelFilterErrorMessage();
    std::cerr << (italian ? message.italian : message.german) << "\n";
    return kFailure;
  }
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  const MeasurementText measured = QuantityFromText(text, filter, nullptr, true, false);
  int status = kOk;
  for (const MeasurementLine& line : measured.lines) {
    std::cout << line.sourceLine << '\t';
    const bool formula = line.kind == MeasurementLineKind::kCalculation ||
                         line.kind == MeasurementLineKind::kAuxiliary;
    if (formula && !line.result.ok()) {
      std::cout << "error\t" << line.result.status << '\n';
      status = kFailure;
      continue;
    }
    std::cout << KindName(line.kind) << '\t';
    if (formula) std::cout << FormatQuantity(line.result.value);
    std::cout << '\n';
  }
  std::cout << "total\t" << FormatQuantity(measured.quantity) << '\n';
  return status;
}

const CliCommand kQuantity(
    "quantity",
    "quantity [--structure DESCRIPTOR] [--labels FILTER]  evaluate a measurement text from\n"
    "      standard input: line, kind, value per line, then the total",
    RunQuantity);

}  // namespace

}  // namespace valmor::cli
