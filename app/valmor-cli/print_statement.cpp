/*
 * Parses the progress statement's own options, lets OpenStatementProject open the project for
 * reading with them, then sets the saved dialog settings against the command line, computes the
 * statement and builds its document in `document`. The statement's input tables and its result are
 * held in shared pointers because `keepTotals` captures both and is run by the caller after this
 * function has returned. Any failure is written to standard error, and the function returns before
 * `name`, `document` or `keepTotals` are set. The function returns kOk only when the document is
 * built.
 */
#include "print_statement.h"

#include <iostream>
#include <memory>
#include <optional>

#include "command.h"
#include "print_args.h"
#include "reports/print_footer.h"
#include "reports/statement_print_setup.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"

namespace valmor::cli {
namespace {

// The choices given on the command line besides statement and folder.
struct StatementChoices {
  // Left empty when --format is absent; the format then depends on `bilingual` (see below).
  std::optional<StatementFormat> format;
  // Stays empty unless --summing or --no-summing is given, so the saved dialog setting applies in
  // either direction.
  std::optional<bool> summing;
  bool final = false;
  // Cleared only by "--currency lire"; StatementShowsEuro still has the last word together with
  // the format.
  bool euro = true;
  bool newPriceCodes = false;
  std::string filter;
  std::string annex;
};

// Takes each known option out of `args` in a fixed order and stops at the first bad one with a
// bilingual reason in `error`, leaving the options after it in `args`.
bool TakeStatementChoices(std::vector<std::string>& args, StatementChoices& choices,
                          std::string& error) {
  std::string value;
  bool missing = false;
  if (TakeValue(args, "--format", value, missing)) {
    if (value == "plain") {
      choices.format = StatementFormat::kPlain;
    } else if (value == "bilingual") {
      choices.format = StatementFormat::kBilingual;
    } else if (value == "vertical") {
      choices.format = StatementFormat::kVertical;
    } else {
      error = UiText("--format verlangt plain, bilingual oder vertical",
                     "--format richiede plain, bilingual o vertical");
      return false;
    }
  }
  if (TakeValue(args, "--currency", value, missing)) {
    if (value != "euro" && value != "lire") {
      error = UiText("--currency verlangt lire oder euro", "--currency richiede lire o euro");
      return false;
    }
    choices.euro = value == "euro";
  }
  // --annex and --filter share this loop; the name decides which field receives the value.
  for (const char* name : {"--annex", "--filter"}) {
    if (!TakeValue(args, name, value, missing)) continue;
    if (missing) {
      error = UiText(std::string(name) + " verlangt einen Wert",
                     std::string(name) + " richiede un valore");
      return false;
    }
    (std::string_view(name) == "--annex" ? choices.annex : choices.filter) = value;
  }
  // Checked after both are taken, so it also covers an annex that was never given; size() counts
  // bytes, not characters.
  if (choices.annex.size() > 7) {
    error = UiText("--annex: höchstens 7 Zeichen", "--annex: al massimo 7 caratteri");
    return false;
  }
  // --summing is taken first, so giving both options fails on --no-summing, while --no-summing
  // alone sets false.
  if (TakeFlag(args, "--summing")) choices.summing = true;
  if (TakeFlag(args, "--no-summing")) {
    if (choices.summing) {
      error = UiText("--summing und --no-summing schließen sich aus",
                     "--summing e --no-summing si escludono");
      return false;
    }
    choices.summing = false;
  }
  choices.final = TakeFlag(args, "--final");
  choices.newPriceCodes = TakeFlag(args, "--new-price-codes");
  return true;
}

}  // namespace

int WriteStatementPrintout(const std::vector<std::string>& args, bool bilingual,
                           const std::string& output, const char* usage, EstimateProject& project,
                           RtfOutput& document, std::string& name,
                           std::function<int()>& keepTotals) {
  StatementChoices choices;
  EstimateArgs parsed;
  int statement = 0;
  const int status = OpenStatementProject(
      args, usage,
      [&](std::vector<std::string>& own, std::string& error) {
        return TakeStatementChoices(own, choices, error);
      },
      project, parsed, statement);
  // A non-negative status means OpenStatementProject already finished the command (with its
  // message), so it is passed on unchanged.
  if (status >= 0) return status;

  shell::StoreSet& stores = project.Stores();
  // Shared so that the `keepTotals` closure keeps these tables alive after this function returns.
  const auto setup = std::make_shared<TStatementPrintProject>(TStatementPrintProject{
      stores.Accounting().msbu, stores.Accounting().regie, stores.Estimate().massen,
      stores.Estimate().texts, project.State().projectFolder, project.State().folders.settingsFile,
      project.Title()});
  // The dialog's presets with the options its "Einstellungen speichern"
  // stores; the command line's choices over them.
  const StatementPrintSettings saved = ReadStatementPrintSettings(project.User().Options());
  TStatementPrintOptions print;
  print.statement = statement;
  print.final = choices.final;
  // Without --format, a `bilingual` caller gets kBilingual and any other caller gets kVertical.
  print.format =
      choices.format.value_or(bilingual ? StatementFormat::kBilingual : StatementFormat::kVertical);
  print.language = parsed.language;
  print.euro = StatementShowsEuro(print.format, choices.euro);
  print.annexNumber = choices.annex;
  // Either source turns the codes on, so the command line cannot turn off a saved true; summing,
  // by contrast, is overridden both ways.
  print.newPriceCodes = saved.newPriceCodes || choices.newPriceCodes;

  accounting::StatementOptions options;
  options.statement = statement;
  options.summing = choices.summing.value_or(saved.summing);
  options.final = choices.final;
  options.showEuro = print.euro;
  options.labelFilter = choices.filter;
  auto result =
      std::make_shared<accounting::StatementResult>(ComputeProjectStatement(*setup, options));
  // An unsuccessful computation stops here, before a document is built or named.
  if (result->status != accounting::StatementStatus::kOk) {
    std::cerr << "valmor-cli print: "
              << PickText(accounting::StatementStatusMessage(result->status), parsed.language)
              << "\n";
    return kFailure;
  }
  // The file name is needed before the footer, which is set from the folder, this name and the
  // output.
  name = StatementPrintoutFileName(statement, parsed.language);
  SetPrintFooter(setup->projectFolder, name, output, print.footer);
  ApproximateFontMetrics metrics;
  TStatementPrintSource source = StatementPrintSource(*setup, metrics);
  document = BuildStatementPrintout(*result, print, source);

  const Language language = parsed.language;
  // Captures only values and shared pointers, because the closure runs after this stack frame is
  // gone. An empty result from StoreProjectStatement is a failure. A non-empty list names
  // statements whose totals are now stale; it is reported, but the status is still kOk.
  keepTotals = [setup, result, statement, language]() {
    const auto later = StoreProjectStatement(*setup, statement, *result);
    if (!later) {
      std::cerr << "valmor-cli print: "
                << PickText("Die Summen des Baufortschritts konnten nicht gespeichert werden",
                            "Non è stato possibile salvare i totali del S.A.L.", language)
                << "\n";
      return kFailure;
    }
    if (!later->empty()) {
      std::cerr << "valmor-cli print: "
                << PickText(accounting::StaleStatementsMessage(*later), language) << "\n";
    }
    return kOk;
  };
  return kOk;
}

}  // namespace valmor::cli
