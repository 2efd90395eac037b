#include "print_book.h"

#include <cstdlib>
#include <iostream>

#include "command.h"
#include "reports/book_print_setup.h"
#include "shell/description_file.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"

namespace valmor::cli {

namespace {

// Takes "--statement S" out of `args`; 0 when it is missing, -1 when S is
// not a number from 1 to 25.
int TakeStatement(std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--statement") continue;
    if (i + 1 >= args.size()) return -1;
    const std::string value = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    return value.empty() || *end != '\0' || n < 1 || n > 25 ? -1 : static_cast<int>(n);
  }
  return 0;
}

}  // namespace

int WriteBookPrintout(const std::vector<std::string>& args, bool bilingual,
                      const std::string& output, const char* usage, EstimateProject& project,
                      RtfOutput& document, std::string& name) {
  std::vector<std::string> own = args;
  EstimateArgs parsed;
  std::string error;
  if (!TakeCommonOptions(own, parsed.options, error)) return ReportUsage("print", error, usage);
  parsed.language = parsed.options.language;
  const int statement = TakeStatement(own);
  if (statement <= 0) {
    return ReportUsage("print",
                       statement < 0 ? UiText("--statement verlangt eine Zahl von 1 bis 25",
                                              "--statement richiede un numero da 1 a 25")
                                     : UiText("--statement fehlt", "Manca --statement"),
                       usage);
  }
  for (const std::string& arg : own) {
    if (parsed.folder.empty() && !arg.starts_with("--")) {
      parsed.folder = arg;
    } else {
      return ReportUsage("print", UnexpectedArgument(arg), usage);
    }
  }
  if (parsed.folder.empty()) return ReportUsage("print", MissingProjectFolder(), usage);
  if (!project.Open(parsed)) {
    std::cerr << "valmor-cli print: " << UiText(shell::OpeningFailedMessage()) << "\n";
    return kFailure;
  }

  shell::StoreSet& stores = project.Stores();
  const TBookPrintProject book{stores.Accounting().msbu, stores.Estimate().massen,
                               stores.Estimate().texts, project.State().projectFolder,
                               project.State().folders.settingsFile, project.Title()};
  // The dialog's presets: the whole book, dated as its last entry, with the
  // two options its "Einstellungen speichern" stores.
  TBookPrintOptions options;
  if (!PresetBookRange(book.books, statement, options)) {
    std::cerr << "valmor-cli print: "
              << BookPrintoutStatusMessage(TBookPrintStatus::kNoBook, parsed.language) << "\n";
    return kFailure;
  }
  ReadBookPrintSettings(project.User().Options(), options);
  options.language = parsed.language;
  options.bilingual = bilingual;
  name = BookPrintoutFileName(statement, parsed.language);
  SetBookFooter(book.projectFolder, name, output, options);

  ApproximateFontMetrics metrics;
  TBookPrintSource source = BookPrintSource(book, metrics);
  TBookPrintResult result = BuildBookPrintout(options, source);
  if (result.status != TBookPrintStatus::kOk) {
    std::cerr << "valmor-cli print: " << BookPrintoutStatusMessage(result.status, parsed.language)
              << "\n";
    return kFailure;
  }
  document = std::move(result.document);
  return kOk;
}

}  // namespace valmor::cli
