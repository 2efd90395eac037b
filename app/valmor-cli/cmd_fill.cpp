// valmor-cli fill: a document template filled with the values of a project.
#include <filesystem>
#include <iostream>

#include "command.h"
#include "common_options.h"
#include "estimate_project.h"
#include "platform/files/file_ops.h"
#include "print_args.h"
#include "reports/template_files.h"
#include "reports/template_filler.h"
#include "reports/template_project_data.h"
#include "reports/template_values.h"
#include "template_fill_project.h"

namespace valmor::cli {
namespace {

namespace fs = std::filesystem;

// Usage line shown by ReportUsage and in the command list.
constexpr const char* kUsageText =
    "fill TEMPLATE PROJECTDIR [--statement S] [--variant V] [--output FILE]\n"
    "      fills the document template (Rich Text with \"#\" codes) with the values of the\n"
    "      project: its description, supplementary contract 1, the percentages of variant V\n"
    "      (0 by default), the stored site events (the last interruption and resumption\n"
    "      current) and with --statement the payment certificate of statement S; the new\n"
    "      prices table lists every new price. A TEMPLATE without folder is looked for in\n"
    "      the models folder (the minutes of the site events and the certificate:\n"
    "      ubergabe, unterbr, wieder, fertigst, anw) or the program-files folder (any\n"
    "      other), then among the templates shipped with the program.\n"
    "      Faults of the template go to standard error with their line (exit status 1);\n"
    "      the document is written all the same, the faulty codes left as they stand.\n"
    "      Without --output the document goes to standard output";

int Run(const std::vector<std::string>& args) {
  // Works on a copy because each Take call removes the words it recognises.
  std::vector<std::string> own = args;
  EstimateArgs parsed;
  std::string error;
  // The common options also decide the language of the messages and of the document written.
  if (!TakeCommonOptions(own, parsed.options, error)) return ReportUsage("fill", error, kUsageText);
  parsed.language = parsed.options.language;
  // A negative result means the value given after --statement was unusable.
  const int statement = TakeStatement(own);
  if (statement < 0) {
    return ReportUsage("fill",
                       UiText("--statement verlangt eine Zahl von 1 bis 25",
                              "--statement richiede un numero da 1 a 25"),
                       kUsageText);
  }
  std::string output, variantText;
  bool missing = false;
  // TakeValue reports whether the option was present, and `missing` whether a value followed it;
  // an option without a file is a usage error.
  if (TakeValue(own, "--output", output, missing) && missing) {
    return ReportUsage("fill", UiText("--output verlangt eine Datei", "--output richiede un file"),
                       kUsageText);
  }
  int variant = 0;
  if (TakeValue(own, "--variant", variantText, missing)) {
    // A missing value is treated like an out-of-range number.
    const auto number = missing ? std::nullopt : VariantNumber(variantText);
    if (!number) {
      return ReportUsage("fill",
                         UiText("--variant verlangt eine Zahl von 0 bis 24",
                                "--variant richiede un numero da 0 a 24"),
                         kUsageText);
    }
    variant = *number;
  }
  std::string templateArg;
  // Once the options are gone, the first word is the template and the second the project folder.
  // Any leftover "--" word or third word is unexpected.
  for (const std::string& arg : own) {
    if (arg.starts_with("--")) return ReportUsage("fill", UnexpectedArgument(arg), kUsageText);
    if (templateArg.empty()) {
      templateArg = arg;
    } else if (parsed.folder.empty()) {
      parsed.folder = arg;
    } else {
      return ReportUsage("fill", UnexpectedArgument(arg), kUsageText);
    }
  }
  if (templateArg.empty() || parsed.folder.empty()) {
    return ReportUsage("fill", MissingProjectFolder(), kUsageText);
  }
  EstimateProject project;
  if (!project.Open(parsed)) {
    std::cerr << "valmor-cli fill: " << UiText(shell::OpeningFailedMessage()) << "\n";
    return kFailure;
  }
  const shell::AppState& state = project.State();
  // A template with a folder part is used as given. A bare name is looked for in the models or
  // program-files folder, by name, and then among the templates in the program folder.
  const fs::path templatePath =
      fs::path(templateArg).has_parent_path()
          ? fs::path(templateArg)
          : FindTemplate(UserTemplateFolder(templateArg, state.folders.modelsFolder,
                                            state.folders.programFilesFolder),
                         state.folders.programFolder, templateArg);
  // The values are gathered from the description record and the project and accounting folders,
  // for the chosen variant and statement.
  TemplateData data = LoadTemplateData(project.Record(), state.projectFolder,
                                       state.accountingFolder, variant, statement);
  const std::vector<NewPriceRow> rows = ProjectNewPriceRows(project);
  const NewPriceRange range = RangeOfNewPrices(rows);
  // The new prices table spans the range RangeOfNewPrices finds over all the project's new price
  // rows.
  data.minute.tableMarkup = NewPricesTableMarkup(rows, range.first, range.last);
  const ProjectTemplateValues values(data);

  // Writes to the --output file, or to standard output when none was given; the status returned
  // reflects any template faults.
  return WriteFilledTemplate("fill", templatePath, values, output, parsed.language);
}

const CliCommand kFillCommand("fill", kUsageText, Run);

}  // namespace
}  // namespace valmor::cli
