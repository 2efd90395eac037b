/*
 * Writes the measurement book printout of one statement. OpenStatementProject opens the project
 * with TakeBookChoices as the own-option step; the print options then start from the book's
 * presets, take the stored print settings and finally the command-line choices, before
 * BuildBookPrintout writes into the sink. The file name goes back through name, and the return
 * value is the exit status.
 */
#include "print_book.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "command.h"
#include "print_args.h"
#include "reports/book_print_setup.h"
#include "shell/description_file.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"

namespace valmor::cli {

namespace {

// The window's choices given on the command line: --from N, --to N (whole
// numbers, checked as the window checks them when printing), --labels TEXT,
// --annex TEXT, --continuous and --new-price-codes (which tick the boxes
// whatever the stored set says). False with `error` for a bad value.
struct BookChoices {
  // Left empty when an option is not given, so the preset or stored value stays in place.
  std::optional<int> from, to;
  std::optional<std::string> labels, annex;
  bool continuous = false;
  bool newPriceCodes = false;
};
// "--from 12" sets from to 12, while "--from -1", "--from 1x" or a bare "--from" fail with the
// option's name in the message; the text options fail only without a value.
bool TakeBookChoices(std::vector<std::string>& args, BookChoices& choices, std::string& error) {
  for (const char* name : {"--from", "--to"}) {
    std::string value;
    bool missing = false;
    if (!TakeValue(args, name, value, missing)) continue;
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    if (missing || value.empty() || *end != '\0' || n < 0 || n > 9999) {
      error = std::string(name) +
              UiText(" verlangt eine Zahl von 0 bis 9999", " richiede un numero da 0 a 9999");
      return false;
    }
    (std::string(name) == "--from" ? choices.from : choices.to) = static_cast<int>(n);
  }
  for (const char* name : {"--labels", "--annex"}) {
    std::string value;
    bool missing = false;
    if (!TakeValue(args, name, value, missing)) continue;
    if (missing) {
      error = std::string(name) + UiText(" verlangt einen Wert", " richiede un valore");
      return false;
    }
    (std::string(name) == "--labels" ? choices.labels : choices.annex) = value;
  }
  choices.continuous = TakeFlag(args, "--continuous");
  choices.newPriceCodes = TakeFlag(args, "--new-price-codes");
  return true;
}

}  // namespace

int WriteBookPrintout(const std::vector<std::string>& args, bool bilingual,
                      const std::string& output, const char* usage, EstimateProject& project,
                      RtfSink& sink, std::string& name) {
  BookChoices choices;
  EstimateArgs parsed;
  int statement = 0;
  const int status = OpenStatementProject(
      args, usage,
      [&](std::vector<std::string>& own, std::string& error) {
        return TakeBookChoices(own, choices, error);
      },
      project, parsed, statement);
  if (status >= 0) return status;

  shell::StoreSet& stores = project.Stores();
  const TBookPrintProject book{stores.Accounting().msbu,
                               stores.Estimate().massen,
                               stores.Estimate().texts,
                               project.State().projectFolder,
                               project.State().folders.settingsFile,
                               project.Title()};
  // The dialog's presets: the whole book, dated as its last entry, with the
  // two options its "Einstellungen speichern" stores.
  TBookPrintOptions options;
  // False means statement S has no book, reported with the kNoBook message.
  if (!PresetBookRange(book.books, statement, options)) {
    std::cerr << "valmor-cli print: "
              << BookPrintoutStatusMessage(TBookPrintStatus::kNoBook, parsed.language) << "\n";
    return kFailure;
  }
  // Read after the presets and before the command-line choices, so the choices override the stored
  // settings.
  ReadBookPrintSettings(project.User().Options(), options);
  if (choices.from) options.from = *choices.from;
  if (choices.to) options.to = *choices.to;
  if (choices.labels) options.labelFilter = *choices.labels;
  if (choices.annex) options.annexNumber = *choices.annex;
  // The flags can only switch these on; a stored true stays true without them.
  options.continuous = options.continuous || choices.continuous;
  options.newPriceCodes = options.newPriceCodes || choices.newPriceCodes;
  options.language = parsed.language;
  options.bilingual = bilingual;
  // Derived before the footer, which is built from this name.
  name = BookPrintoutFileName(statement, parsed.language);
  SetBookFooter(book.projectFolder, name, output, options);

  ApproximateFontMetrics metrics;
  TBookPrintSource source = BookPrintSource(book, metrics);
  const TBookPrintResult result = BuildBookPrintout(options, source, sink);
  if (result.status != TBookPrintStatus::kOk) {
    std::cerr << "valmor-cli print: " << BookPrintoutStatusMessage(result.status, parsed.language)
              << "\n";
    return kFailure;
  }
  // A printout that was built but not written whole still fails, through ReportUnwritten.
  return result.complete ? kOk : ReportUnwritten();
}

}  // namespace valmor::cli
