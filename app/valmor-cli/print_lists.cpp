/*
 * Prints the daywork and rental lists of one progress statement. WriteListsPrintout lets
 * OpenStatementProject parse the common options, statement and folder and open the project, and
 * hands it TakeListChoices for the list options. The dialog's stored print settings act as a
 * preset that the command-line choices overlay. The preset is expanded into one option set per
 * language, kind and existing list. All sets share one file name and footer, and a single
 * BuildRegiePrintouts call writes them into the sink.
 */
#include "print_lists.h"

#include <cstdlib>
#include <iostream>

#include "command.h"
#include "print_args.h"
#include "reports/print_footer.h"
#include "reports/regie_print_setup.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"

namespace valmor::cli {
namespace {

// The choices given on the command line besides statement and folder.
struct ListChoices {
  // Both kinds by default; --kind narrows the printout to one of them.
  std::vector<int> kinds{kDayworkKind, kRentalKind};
  int list = 0;  // 0: every list
  std::string annex;
  // Euro unless --currency lire is given.
  bool euro = true;
  bool newPriceCodes = false;
};

bool TakeListChoices(std::vector<std::string>& args, ListChoices& choices, std::string& error) {
  std::string value;
  bool missing = false;
  if (TakeValue(args, "--kind", value, missing)) {
    if (value == "daywork") {
      choices.kinds = {kDayworkKind};
    } else if (value == "rental") {
      choices.kinds = {kRentalKind};
    } else {
      error = UiText("--kind verlangt daywork oder rental", "--kind richiede daywork o rental");
      return false;
    }
  }
  if (TakeValue(args, "--list", value, missing)) {
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    // strtol stops at the first non-digit, so `*end` must be the terminator. "3x" and "" are
    // refused, as are 0 and 26. A --list without a value is refused through `missing`.
    if (missing || value.empty() || *end != '\0' || n < 1 || n > 25) {
      error =
          UiText("--list verlangt eine Zahl von 1 bis 25", "--list richiede un numero da 1 a 25");
      return false;
    }
    choices.list = static_cast<int>(n);
  }
  if (TakeValue(args, "--currency", value, missing)) {
    if (value != "euro" && value != "lire") {
      error = UiText("--currency verlangt lire oder euro", "--currency richiede lire o euro");
      return false;
    }
    choices.euro = value == "euro";
  }
  if (TakeValue(args, "--annex", value, missing)) {
    if (missing) {
      error = UiText("--annex verlangt einen Wert", "--annex richiede un valore");
      return false;
    }
    choices.annex = value;
  }
  choices.newPriceCodes = TakeFlag(args, "--new-price-codes");
  return true;
}

}  // namespace

int WriteListsPrintout(const std::vector<std::string>& args, bool bothLanguages,
                       const std::string& output, const char* usage, EstimateProject& project,
                       RtfSink& sink, std::string& name) {
  ListChoices choices;
  EstimateArgs parsed;
  int statement = 0;
  const int status = OpenStatementProject(
      args, usage,
      [&](std::vector<std::string>& own, std::string& error) {
        return TakeListChoices(own, choices, error);
      },
      project, parsed, statement);
  // A non-negative status means parsing or opening ended the run with that exit status; only a
  // negative one lets the printout go on.
  if (status >= 0) return status;

  shell::StoreSet& stores = project.Stores();
  const TRegiePrintProject lists{stores.Accounting().regie,
                                 stores.Accounting().msbu,
                                 stores.Estimate().texts,
                                 project.State().projectFolder,
                                 project.State().folders.settingsFile,
                                 project.Title()};
  // The dialog's presets for every chosen list: dated as the end of its
  // period, with the option its "Einstellungen speichern" stores.
  TRegiePrintOptions preset;
  ReadRegiePrintSettings(project.User().Options(), preset);
  preset.statement = statement;
  preset.annexNumber = choices.annex;
  preset.euro = choices.euro;
  // The flag can only add new price codes; it never turns off a stored setting.
  preset.newPriceCodes = preset.newPriceCodes || choices.newPriceCodes;
  std::vector<TRegiePrintOptions> chosen;
  // Language is the outermost loop, so with both languages every chosen list appears first in
  // German and then in Italian.
  const std::vector<Language> languages =
      bothLanguages ? std::vector<Language>{Language::German, Language::Italian}
                    : std::vector<Language>{parsed.language};
  for (const Language language : languages) {
    for (const int kind : choices.kinds) {
      // Only the lists that RegieLists yields for the kind and statement are candidates; --list 7
      // with no list 7 leaves `chosen` empty.
      for (const int list : RegieLists(lists.lists, kind, statement)) {
        if (choices.list != 0 && list != choices.list) continue;
        TRegiePrintOptions o = preset;
        o.kind = kind;
        o.list = list;
        o.language = language;
        chosen.push_back(o);
      }
    }
  }
  if (chosen.empty()) {
    std::cerr << "valmor-cli print: "
              << RegiePrintoutStatusMessage(TRegiePrintStatus::kNoList, parsed.language) << "\n";
    return kFailure;
  }
  const TRegiePrintOptions& first = chosen.front();
  // The name comes from the first chosen list in the parsed language, even when several lists or
  // both languages are printed.
  name = RegiePrintoutFileName(first.kind, statement, first.list, parsed.language);
  for (TRegiePrintOptions& o : chosen) SetPrintFooter(lists.projectFolder, name, output, o.footer);

  ApproximateFontMetrics metrics;
  TRegiePrintSource source = RegiePrintSource(lists, metrics);
  const TRegiePrintResult result = BuildRegiePrintouts(chosen, source, sink);
  if (result.status != TRegiePrintStatus::kOk) {
    std::cerr << "valmor-cli print: " << RegiePrintoutStatusMessage(result.status, parsed.language)
              << "\n";
    return kFailure;
  }
  // A build that succeeded but did not reach the sink completely is reported as unwritten.
  return result.complete ? kOk : ReportUnwritten();
}

}  // namespace valmor::cli
