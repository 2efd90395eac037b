// valmor-cli revalue: new unit prices for a variant, computed by a
// surcharge or discount or re-read from the catalogues, listed and saved.
#include <iostream>

#include "answer_option.h"
#include "command.h"
#include "common_options.h"
#include "estimate/list_columns.h"
#include "estimate/revaluation.h"
#include "estimate_project.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "print_args.h"
#include "printed_code.h"

namespace valmor::cli {
namespace {

constexpr const char* kUsageText =
    "revalue PROJECTDIR --variant N (--percent P [--zeros K] | --from-catalogues) [--yes|--no]\n"
    "      new unit prices: P percent more (less when negative), rounded to K zeros (in euro\n"
    "      the decimals count), or the catalogue prices; lists code, price and new price of\n"
    "      every position whose price changes, then saves them with --yes (--no: list only)";

// The percent field stays empty unless --percent was given, and answer stays empty unless --yes or
// --no was given; zeros defaults to 0.
struct RevalueOptions {
  std::optional<double> percent;
  int zeros = 0;
  bool fromCatalogues = false;
  std::optional<bool> answer;
};

// Removes the revalue options from args in place, so that what remains goes on to OpenFromArgs. On
// a bad option it fills error and returns false.
bool TakeRevalueOptions(std::vector<std::string>& args, RevalueOptions& o, std::string& error) {
  if (!TakeAnswerOption(args, o.answer, error)) return false;
  std::string value;
  bool missing = false;
  if (TakeValue(args, "--percent", value, missing)) {
    if (missing || !IsReadableAmount(value)) {
      // The comma expression sets the message and then returns false.
      return error = UiText("--percent braucht eine Zahl", "--percent richiede un numero"), false;
    }
    o.percent = ParseAmount(value);
  }
  if (TakeValue(args, "--zeros", value, missing)) {
    // One or two digits only, so std::stoi cannot throw and the value lies in 0..99. For example
    // "100" fails the size check and "-1" fails the digit check.
    if (missing || value.empty() || value.size() > 2 ||
        value.find_first_not_of("0123456789") != std::string::npos) {
      return error = UiText("--zeros braucht eine Zahl von 0 bis 99",
                            "--zeros richiede un numero da 0 a 99"),
             false;
    }
    o.zeros = std::stoi(value);
  }
  o.fromCatalogues = TakeFlag(args, "--from-catalogues");
  // Exactly one of the two modes is required: with neither given, false equals false, and with
  // both given, true equals true; both cases are errors.
  if (o.fromCatalogues == o.percent.has_value()) {
    return error = UiText("Entweder --percent oder --from-catalogues angeben",
                          "Indicare --percent oppure --from-catalogues"),
           false;
  }
  return true;
}

// The rows whose price would change: "code<TAB>price<TAB>new price".
int PrintChanges(const TTreeRows& rows) {
  int changed = 0;
  rows.ForEach([&changed](TTreeNode& row) {
    if (row.Kind() != kKindPosition) return;
    const std::string& price = row.Value(estimate::kColRevalPrice);
    const std::string& revalued = row.Value(estimate::kColRevalNew);
    // Prices are compared as parsed amounts, not as text, so differently written but equal amounts
    // count as unchanged and are not listed.
    if (ParseAmount(price) == ParseAmount(revalued)) return;
    std::cout << PrintedCode(row.Value(estimate::kColCode)) << '\t' << price << '\t' << revalued
              << '\n';
    ++changed;
  });
  return changed;
}

int Run(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  RevalueOptions options;
  std::string error;
  if (!TakeRevalueOptions(rest, options, error)) return ReportUsage("revalue", error, kUsageText);
  EstimateArgs parsed;
  // Only a --yes may write: without it the project is opened for reading,
  // so that not even the opening writes anything.
  EstimateProject project(options.answer.value_or(false));
  // A negative status means the project opened and parsed holds the arguments; any status of 0 or
  // more is returned as the exit code.
  if (const int status = OpenFromArgs(rest, "revalue", kUsageText, parsed, project); status >= 0) {
    return status;
  }
  // The answering interaction takes the preset --yes or --no answer and is installed on the
  // project before the list is built and prices are computed.
  AnsweringInteraction answering(project.Console(), "revalue", options.answer);
  project.SetUi(answering);
  estimate::TListSource& source = project.Source();
  TTreeRows rows;
  // The list holds the variant's rows with their current and new price columns, which the two
  // branches below fill.
  if (!estimate::BuildPriceRevaluationList(rows, parsed.variant, source)) return kFailure;
  const std::vector<TTreeNode*> all = estimate::AllRows(rows);
  if (options.fromCatalogues) {
    estimate::ReadCataloguePrices(all, source);
  } else {
    estimate::ComputeNewPrices(all, options.zeros, *options.percent);
  }
  // When no price changes, nothing is asked or saved and the command succeeds.
  if (PrintChanges(rows) == 0) return kOk;
  const auto save = answering.Answer(
      UiText("Neue Preise in der Variante speichern?", "Salvare i nuovi prezzi nella variante?"));
  // No answer at all is a failure; an answer of no keeps the printed list and succeeds without
  // saving.
  if (!save) return kFailure;
  if (!*save) return kOk;
  // The new prices are saved from the same rows that were listed, into the variant given on the
  // command line.
  const estimate::TSaveResult saved = estimate::SaveNewPrices(rows, parsed.variant, source);
  if (saved.failed) {
    std::cerr << "valmor-cli revalue: " << UiText("Fehler beim Speichern", "Errore nel salvataggio")
              << "\n";
    return kFailure;
  }
  std::cerr << estimate::DataSavedMessage() << "\n";
  return kOk;
}

const CliCommand kRevalueCommand("revalue", kUsageText, Run);

}  // namespace
}  // namespace valmor::cli
