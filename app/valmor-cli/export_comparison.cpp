// valmor-cli export comparison: the variant comparison workbook (two
// variants side by side) or the cost comparison workbook (a variant against
// the quantities measured up to a book), filled from its model as the
// windows "Vergleich zwischen Varianten" and "Vergleich" fill it.
#include <cstdlib>
#include <iostream>

#include "command.h"
#include "estimate/percentages.h"
#include "estimate_project.h"
#include "export_commands.h"
#include "interchange/comparison_export.h"
#include "interchange/comparison_models.h"
#include "platform/profile/profile_file.h"
#include "print_args.h"
#include "shell/description_file.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"

namespace valmor::cli {

// Shown under "export" by --help. A and B are variant numbers, and N counts measurement books.
const char* const kExportComparisonUsage =
    "export comparison PROJECTDIR --variant A --with B|--measured [--book N]\n"
    "       [--labels TEXT] [--new-prices-separate] --output FILE.xlsx\n"
    "       (variant A against variant B, or against the quantities measured in\n"
    "       books 1 .. N (default 1) with --measured, the new prices appended with\n"
    "       --new-prices-separate; filled from the model vergleich.xlsx / perizia.xlsx)";

namespace {

constexpr const char* kCommand = "export comparison";

// Collects the command's own options. bookGiven tells an explicit --book 0 apart from an absent
// --book.
struct ComparisonArgs {
  interchange::ComparisonRequest request;
  bool measured = false;
  bool bookGiven = false;
  std::string output;
};

// An absent option returns true, leaves out untouched and sets given to false. A present option
// must be a whole decimal number within [low, high]. For example, "3x" stops strtol before the
// end, and "26" exceeds 25, so both fail.
bool TakeNumber(std::vector<std::string>& args, const char* name, int low, int high, int& out,
                bool& given, std::string& error) {
  std::string value;
  bool missing = false;
  given = TakeValue(args, name, value, missing);
  if (!given) return true;
  char* end = nullptr;
  const long number = std::strtol(value.c_str(), &end, 10);
  // This also catches an option given without a value and an empty value, since strtol gives 0 for
  // "" and would otherwise pass a low of 0.
  if (missing || value.empty() || *end != '\0' || number < low || number > high) {
    error = std::string(name) + UiText(" verlangt eine Zahl von ", " richiede un numero da ") +
            std::to_string(low) + UiText(" bis ", " a ") + std::to_string(high);
    return false;
  }
  out = static_cast<int>(number);
  return true;
}

bool TakeComparisonOptions(std::vector<std::string>& args, ComparisonArgs& out,
                           std::string& error) {
  bool missing = false;
  if (!TakeValue(args, "--output", out.output, missing) || missing || out.output.empty()) {
    error = UiText("--output DATEI.xlsx fehlt", "Manca --output FILE.xlsx");
    return false;
  }
  bool withGiven = false;
  // The second variant is written straight into the request, and the first one comes later from
  // --variant.
  if (!TakeNumber(args, "--with", 0, 25, out.request.second, withGiven, error)) return false;
  out.measured = TakeFlag(args, "--measured");
  // Exactly one of the two must be given. Both or neither give the same error.
  if (withGiven == out.measured) {
    error = UiText("Entweder --with B oder --measured angeben",
                   "Indicare --with B oppure --measured");
    return false;
  }
  // The book is only range-checked here. Its comparison against the project's real book count
  // waits until the project is open.
  if (!TakeNumber(args, "--book", 0, 25, out.request.book, out.bookGiven, error)) return false;
  if (TakeValue(args, "--labels", out.request.labels, missing) && missing) {
    error = UiText("--labels ohne Kürzel", "--labels senza sigle");
    return false;
  }
  out.request.appendNewPrices = TakeFlag(args, "--new-prices-separate");
  out.request.kind = out.measured ? interchange::ComparisonKind::kMeasured
                                  : interchange::ComparisonKind::kVariants;
  return true;
}

}  // namespace

// The command's own options are taken before the project is opened. The request is then completed
// from the project: first variant, vaufab, default book and variant headings. Finally the model
// file is filled and the outcome is reported.
int RunExportComparison(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  ComparisonArgs own;
  std::string error;
  if (!TakeComparisonOptions(rest, own, error))
    return ReportUsage(kCommand, error, kExportComparisonUsage);
  EstimateArgs parsed;
  EstimateProject project;
  if (const int status = OpenFromArgs(rest, kCommand, kExportComparisonUsage, parsed, project);
      status >= 0) {
    return status;
  }
  interchange::ComparisonRequest& request = own.request;
  request.first = parsed.variant;
  request.vaufab = project.Record().vaufab;
  shell::AccountingStores& accounting = project.Stores().Accounting();
  // With the measurement books' store not open, the project counts as having no books.
  const int books = accounting.msbu.IsOpen(0) ? accounting.msbu.BookCount() : 0;
  // The default is book 1 when any book exists, else 0. With 3 books and no --book, book becomes
  // 1.
  if (!own.bookGiven) request.book = books > 0 ? 1 : 0;
  // Checked only for --measured. With 3 books, "--measured --book 4" is refused with "only 3".
  if (own.measured && request.book > books) {
    return ReportUsage(kCommand,
                       UiText("Das Projekt hat nur ", "Il progetto ha solo ") +
                           std::to_string(books) + UiText(" Maßbücher", " libretti"),
                       kExportComparisonUsage);
  }
  const shell::AppState& state = project.State();
  // Only a variant comparison gets headings, built from each variant's remarks in the project
  // description.
  if (!own.measured) {
    const ProfileFile description(shell::DescriptionPath(state.projectFolder));
    // Each pair points at the heading it fills, so one loop serves both variants.
    for (auto [variant, heading] :
         {std::pair{request.first, &request.firstHeading},
          std::pair{request.second, &request.secondHeading}}) {
      const estimate::TPercentages p = estimate::LoadPercentages(description, variant);
      *heading = interchange::VariantHeading(variant, p.anmerkung, p.commento);
    }
  }
  shell::EstimateStores& estimate = project.Stores().Estimate();
  interchange::RowSources sources{estimate.massen, estimate.texts, project.Ui(),
                                  books > 0 ? &accounting.msbu : nullptr, &accounting.regie};
  // The model is chosen by kind, looked up in the models folder and the program folder.
  const auto model = interchange::FindComparisonModel(request.kind, state.folders.modelsFolder,
                                                      state.folders.programFolder);
  const interchange::ComparisonOutcome outcome =
      interchange::ExportComparison(request, sources, model, own.output);
  // Only kWritten succeeds. Every other status fails, and any status besides kNoPosition prints
  // the outcome's own message.
  switch (outcome.status) {
    case interchange::ComparisonStatus::kWritten:
      std::cout << UiText("Export beendet", "Export completato") << ": " << own.output << " ("
                << outcome.positionRows << UiText(" Zeilen", " righe") << ")\n";
      return kOk;
    case interchange::ComparisonStatus::kNoPosition:
      std::cerr << "valmor-cli " << kCommand << ": "
                << UiText("Keine Position gefunden", "Nessuna voce trovata") << "\n";
      return kFailure;
    default:
      std::cerr << "valmor-cli " << kCommand << ": " << UiText(outcome.message) << "\n";
      return kFailure;
  }
}

}  // namespace valmor::cli
