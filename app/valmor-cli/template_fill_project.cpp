/*
 * Fills templates for valmor-cli commands and writes the result. It reads the new price rows from
 * the project's stores, fills the template bytes with the given values, and writes them to
 * standard output or atomically to a file. Faults found in the template do not stop the output.
 * Each is reported with its line after the document is written, and any fault makes the exit
 * status a failure.
 */
#include "template_fill_project.h"

#include <iostream>

#include "command.h"
#include "estimate_project.h"
#include "platform/files/file_ops.h"
#include "print_args.h"
#include "reports/template_files.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"
#include "store/msbu_db.h"

namespace valmor::cli {

std::vector<NewPriceRow> ProjectNewPriceRows(EstimateProject& project) {
  shell::StoreSet& stores = project.Stores();
  // The project record's euro setting is passed along with the new prices and texts.
  return ReadNewPriceRows(stores.Accounting().msbu.NewPrices(), stores.Estimate().texts,
                          project.Record().euro);
}

int WriteFilledTemplate(const char* command, const std::filesystem::path& templatePath,
                        const TemplateValues& values, const std::string& output,
                        Language language) {
  const std::string prefix = std::string("valmor-cli ") + command + ": ";
  const std::optional<std::string> bytes = files::ReadWholeFile(templatePath);
  // A template that cannot be read is reported as missing, and nothing is written.
  if (!bytes) {
    std::cerr << prefix << FillStatusMessage(FillStatus::kTemplateMissing, templatePath, output)
              << "\n";
    return kFailure;
  }
  const FilledTemplate filled = FillTemplateBytes(*bytes, values);
  // An empty `output` means standard output; the stream is flushed before its state is checked, so
  // a write error is reported.
  if (output.empty()) {
    std::cout.write(filled.bytes.data(), static_cast<std::streamsize>(filled.bytes.size()));
    std::cout.flush();
    if (!std::cout.good()) return ReportUnwritten();
  } else if (!files::WriteFileAtomically(output, filled.bytes)) {
    std::cerr << prefix << FillStatusMessage(FillStatus::kOutputNotCreated, templatePath, output)
              << "\n";
    return kFailure;
  }
  // Faults come after the output, so the document is written even when the status will be
  // kFailure.
  ReportTemplateFaults(command, filled.faults, language);
  return filled.faults.empty() ? kOk : kFailure;
}

void ReportTemplateFaults(const char* command, const std::vector<TemplateFault>& faults,
                          Language language) {
  // Each fault gives one line: the command, the line number and its message in `language`.
  for (const TemplateFault& fault : faults) {
    std::cerr << "valmor-cli " << command << ": "
              << PickText("Zeile ", "riga ", language) << fault.line << ": "
              << TemplateFaultMessage(fault, language) << "\n";
  }
}

}  // namespace valmor::cli
