#include "print_book.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "command.h"
#include "reports/book_printout.h"
#include "reports/rtf_title_pages.h"
#include "shell/description_file.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"

namespace valmor::cli {

namespace fs = std::filesystem;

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
  store::TMsbuDB& books = stores.Accounting().msbu;
  store::TMassenDB& positions = stores.Estimate().massen;
  TBookRange range;
  if (!BookRange(books, statement, 0, range)) {
    std::cerr << "valmor-cli print: "
              << BookPrintoutStatusMessage(TBookPrintStatus::kNoBook, parsed.language) << "\n";
    return kFailure;
  }

  const std::string& folder = project.State().projectFolder;
  const ProfileFile description(shell::DescriptionPath(folder));
  const ProfileFile program(project.State().folders.settingsFile);
  ApproximateFontMetrics metrics;
  TBookPrintSource source{
      books,
      0,
      stores.Estimate().texts,
      [&positions](std::string_view code) { return positions.SafetyLabel(code); },
      [&books](std::string_view code) { return books.NewPrices().Label(code); },
      ReadProjectHeading(description),
      LoadLayout(BookLayoutFamily(), description, program, kBookLayoutSection).settings,
      metrics,
      project.Title(),
      {}};

  // The dialog's presets: the whole book, dated as its last entry, with the
  // two options its "Einstellungen speichern" stores.
  const ProfileFile& user = project.User().Options();
  TBookPrintOptions options;
  options.book = statement;
  options.from = range.from;
  options.to = range.to;
  options.documentDate = range.lastDate;
  options.newPriceCodes = user.ReadString("MsbuSet", "kodenp", "0") == "1";
  options.continuous = user.ReadString("MsbuSet", "seqnum", "0") == "1";
  options.language = parsed.language;
  options.bilingual = bilingual;
  name = BookPrintoutFileName(statement, parsed.language);
  options.footer.printedOn = PrintingDay();
  options.footer.documentPath =
      output.empty() ? (fs::path(folder) / name).string() : fs::absolute(output).string();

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
