#include "print_register.h"

#include <iostream>
#include <optional>

#include "command.h"
#include "print_args.h"
#include "reports/print_footer.h"
#include "reports/register_print_setup.h"
#include "reports/register_printout.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"

namespace valmor::cli {
namespace {

struct RegisterChoices {
  std::optional<bool> plain;
  bool full = false;
  bool paid = false;
  bool euro = true;
  bool newPriceCodes = false;
  std::string filter;
  std::string annex;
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
  if (annex.size() > 7) {
    error = UiText("--annex: höchstens 7 Zeichen", "--annex: al massimo 7 caratteri");
    return false;
  }
  return true;
}

std::string RegisterStatusText(accounting::StatementStatus status, Language language,
                               const TStatementPrintProject& setup) {
  std::string text = PickText(accounting::StatementStatusMessage(status), language);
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
  print.format = choices.plain.value_or(false) ? RegisterFormat::kPlain
                 : bilingual                   ? RegisterFormat::kBilingual
                                               : RegisterFormat::kMonolingual;
  print.language = parsed.language;
  print.euro = RegisterShowsEuro(print.format, choices.euro);
  print.full = saved.full || choices.full;
  print.paid = saved.paid || choices.paid;
  print.newPriceCodes = saved.newPriceCodes || choices.newPriceCodes;
  print.annexNumber = choices.annex;

  accounting::RegisterOptions options;
  options.statement = statement;
  options.paid = print.paid;
  options.showEuro = print.euro;
  options.labelFilter = choices.filter;
  const accounting::RegisterResult result = ComputeProjectRegister(setup, options);
  if (result.status != accounting::StatementStatus::kOk) {
    std::cerr << "valmor-cli print: " << RegisterStatusText(result.status, parsed.language, setup)
              << "\n";
    return kFailure;
  }
  if (!result.staleStatements.empty()) {
    std::cerr << "valmor-cli print: "
              << PickText(accounting::RegisterStaleMessage(result.staleStatements), parsed.language)
              << "\n";
  }
  name = RegisterPrintoutFileName(statement);
  SetPrintFooter(setup.projectFolder, name, output, print.footer);
  ApproximateFontMetrics metrics;
  TStatementPrintSource source = RegisterPrintSource(setup, metrics);
  return StreamRegisterPrintout(result, print, source, sink) ? kOk : ReportUnwritten();
}

}  // namespace valmor::cli
