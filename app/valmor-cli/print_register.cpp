/*
 * Prints the register of one progress statement, optionally with a comparison table against a
 * variant. WriteRegisterPrintout lets OpenStatementProject parse the arguments and open the
 * project, with TakeRegisterChoices taking the register's own options. It then merges the dialog's
 * stored settings with the command line and computes the register with ComputeProjectRegister.
 * StreamRegisterPrintout streams the result into the sink. TakeAccountingChoices and
 * RegisterStatusText are helpers for currency, annex, filter and status texts.
 */
#include "print_register.h"

#include <iostream>
#include <optional>

#include "command.h"
#include "common_options.h"
#include "print_args.h"
#include "reports/print_footer.h"
#include "reports/register_print_setup.h"
#include "reports/register_printout.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"
#include "store/massen_db.h"

namespace valmor::cli {
namespace {

struct RegisterChoices {
  // Empty when --format is absent; the format then follows the language choice.
  std::optional<bool> plain;
  bool full = false;
  bool paid = false;
  bool euro = true;
  bool newPriceCodes = false;
  std::string filter;
  std::string annex;
  // The comparison table with variant `variant` (0: the original).
  bool compare = false;
  int variant = 0;
  bool newPricesInVariant = false;
};

bool TakeRegisterChoices(std::vector<std::string>& args, RegisterChoices& choices,
                         std::string& error) {
  std::string value;
  bool missing = false;
  if (TakeValue(args, "--format", value, missing)) {
    if (value != "plain" && value != "table") {
      error = UiText("--format verlangt plain oder table", "--format richiede plain o table");
      return false;
    }
    choices.plain = value == "plain";
  }
  if (!TakeAccountingChoices(args, choices.annex, choices.euro, &choices.filter, error)) {
    return false;
  }
  choices.full = TakeFlag(args, "--full");
  choices.paid = TakeFlag(args, "--paid");
  choices.newPriceCodes = TakeFlag(args, "--new-price-codes");
  choices.compare = TakeFlag(args, "--compare");
  choices.newPricesInVariant = TakeFlag(args, "--new-prices-in-variant");
  // --variant is parsed whenever it is given, but the check below refuses it without --compare.
  const bool variantGiven = TakeValue(args, "--variant", value, missing);
  if (variantGiven) {
    const auto number = missing ? std::nullopt : VariantNumber(value);
    // kBasePriceList is refused even when VariantNumber accepts it.
    if (!number || *number == store::kBasePriceList) {
      error = UiText("--variant verlangt eine Zahl von 0 bis 24",
                     "--variant richiede un numero da 0 a 24");
      return false;
    }
    choices.variant = *number;
  }
  // Both comparison options depend on --compare; for example, "--variant 2" alone fails with this
  // message.
  if ((variantGiven || choices.newPricesInVariant) && !choices.compare) {
    error = UiText("--variant und --new-prices-in-variant gelten nur mit --compare",
                   "--variant e --new-prices-in-variant valgono solo con --compare");
    return false;
  }
  return true;
}

}  // namespace

bool TakeAccountingChoices(std::vector<std::string>& args, std::string& annex, bool& euro,
                           std::string* filter, std::string& error) {
  std::string value;
  bool missing = false;
  if (TakeValue(args, "--currency", value, missing)) {
    if (value != "euro" && value != "lire") {
      error = UiText("--currency verlangt lire oder euro", "--currency richiede lire o euro");
      return false;
    }
    euro = value == "euro";
  }
  // --annex and --filter share one loop. When the caller passes no filter target, --filter is
  // skipped and stays in `args`.
  for (const char* name : {"--annex", "--filter"}) {
    const bool isAnnex = std::string_view(name) == "--annex";
    if (!isAnnex && filter == nullptr) continue;
    if (!TakeValue(args, name, value, missing)) continue;
    if (missing) {
      error = UiText(std::string(name) + " verlangt einen Wert",
                     std::string(name) + " richiede un valore");
      return false;
    }
    (isAnnex ? annex : *filter) = value;
  }
  // The limit is checked on the final annex, including one the caller preset; size() counts bytes,
  // not characters.
  if (annex.size() > 7) {
    error = UiText("--annex: höchstens 7 Zeichen", "--annex: al massimo 7 caratteri");
    return false;
  }
  return true;
}

std::string RegisterStatusText(accounting::StatementStatus status, Language language,
                               const TStatementPrintProject& setup) {
  std::string text = PickText(accounting::StatementStatusMessage(status), language);
  // Only the scratch-table error gets the table's path appended.
  if (status == accounting::StatementStatus::kScratchTableError) {
    text += ": " + ScratchTablePath(setup).string();
  }
  return text;
}

int WriteRegisterPrintout(const std::vector<std::string>& args, bool bilingual,
                          const std::string& output, const char* usage, EstimateProject& project,
                          RtfSink& sink, std::string& name) {
  RegisterChoices choices;
  EstimateArgs parsed;
  int statement = 0;
  const int status = OpenStatementProject(
      args, usage,
      [&](std::vector<std::string>& own, std::string& error) {
        return TakeRegisterChoices(own, choices, error);
      },
      project, parsed, statement);
  // A non-negative status means parsing or opening ended the run with that exit status.
  if (status >= 0) return status;

  shell::StoreSet& stores = project.Stores();
  const TStatementPrintProject setup{
      stores.Accounting().msbu, stores.Accounting().regie,     stores.Estimate().massen,
      stores.Estimate().texts,  project.State().projectFolder, project.State().folders.settingsFile,
      project.Title()};
  // The dialog's presets with the options its "Einstellungen speichern"
  // stores; the command line's choices over them.
  const RegisterPrintSettings saved = ReadRegisterPrintSettings(project.User().Options());
  TRegisterPrintOptions print;
  print.statement = statement;
  // --format plain wins; otherwise bilingual output gives the bilingual format and a single
  // language the monolingual one.
  print.format = choices.plain.value_or(false) ? RegisterFormat::kPlain
                 : bilingual                   ? RegisterFormat::kBilingual
                                               : RegisterFormat::kMonolingual;
  print.language = parsed.language;
  print.euro = RegisterShowsEuro(print.format, choices.euro);
  // Stored settings and flags are OR-ed, so a flag can turn an option on but never off.
  print.full = saved.full || choices.full;
  print.paid = saved.paid || choices.paid;
  print.newPriceCodes = saved.newPriceCodes || choices.newPriceCodes;
  print.annexNumber = choices.annex;

  accounting::RegisterOptions options;
  options.statement = statement;
  options.paid = print.paid;
  options.showEuro = print.euro;
  options.labelFilter = choices.filter;
  options.comparison = choices.compare;
  options.comparisonVariant = choices.variant;
  options.newPricesInVariant = choices.newPricesInVariant;
  // Checked before the register is computed, so a variant above HighestVariant(0) fails with its
  // own message.
  if (choices.compare && choices.variant > setup.massen.HighestVariant(0)) {
    std::cerr << "valmor-cli print: "
              << PickText({"Die Variante " + std::to_string(choices.variant) + " existiert nicht",
                           "La variante " + std::to_string(choices.variant) + " non esiste"},
                          parsed.language)
              << "\n";
    return kFailure;
  }
  const accounting::RegisterResult result = ComputeProjectRegister(setup, options);
  if (result.status != accounting::StatementStatus::kOk) {
    std::cerr << "valmor-cli print: " << RegisterStatusText(result.status, parsed.language, setup)
              << "\n";
    return kFailure;
  }
  // Stale statements only warn; the printout goes on.
  if (!result.staleStatements.empty()) {
    std::cerr << "valmor-cli print: "
              << PickText(accounting::RegisterStaleMessage(result.staleStatements), parsed.language)
              << "\n";
  }
  // The comparison's own faults come after the register is computed; the
  // document is still written, without the table, and the run fails.
  bool comparisonFailed = false;
  // A failed comparison status and a comparison walk error each mark the run failed, and each gets
  // its own message.
  if (result.comparison && result.comparison->status != accounting::StatementStatus::kOk) {
    std::cerr << "valmor-cli print: "
              << PickText(accounting::StatementStatusMessage(result.comparison->status),
                          parsed.language)
              << "\n";
    comparisonFailed = true;
  }
  if (result.comparison && !result.comparison->walkError.empty()) {
    std::cerr << "valmor-cli print: " << result.comparison->walkError << "\n";
    comparisonFailed = true;
  }
  name = RegisterPrintoutFileName(statement);
  SetPrintFooter(setup.projectFolder, name, output, print.footer);
  ApproximateFontMetrics metrics;
  TStatementPrintSource source = RegisterPrintSource(setup, metrics);
  // A sink failure returns before the comparison status is consulted, so an unwritten document is
  // reported even when the comparison failed too.
  if (!StreamRegisterPrintout(result, print, source, sink)) return ReportUnwritten();
  return comparisonFailed ? kFailure : kOk;
}

}  // namespace valmor::cli
