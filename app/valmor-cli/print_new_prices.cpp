/*
 * Fills the new-prices minute template for `print new-prices`. RunNewPricesPrint parses its own
 * arguments: common options, output, the number range, the protocol number, the contract, the
 * date, the increase, and exactly one project folder. It opens the project and collects its
 * new-price rows. Any unset bound of the range is filled from the rows' first and last number
 * before the range is checked. The minute choice is applied to the project's template data, and
 * the template that FindTemplate locates is written to the output.
 */
#include "print_new_prices.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "command.h"
#include "common_options.h"
#include "estimate_project.h"
#include "foundation/formatting.h"
#include "platform/files/file_ops.h"
#include "print_args.h"
#include "reports/new_prices_minute.h"
#include "reports/template_files.h"
#include "reports/template_project_data.h"
#include "reports/template_values.h"
#include "template_fill_project.h"

namespace valmor::cli {
namespace {

// Accepts only a full decimal string from 0 to 999999; "12a", "" and "-1" all give nullopt.
std::optional<int> WholeNumber(const std::string& text) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 0 || n > 999999) return std::nullopt;
  return static_cast<int>(n);
}

CalendarDate Today() {
  // Flooring the system clock to whole days gives the UTC calendar day, not the local one.
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day ymd(days);
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

}  // namespace

int RunNewPricesPrint(const std::vector<std::string>& args) {
  std::vector<std::string> own = args;
  EstimateArgs parsed;
  std::string error;
  if (!TakeCommonOptions(own, parsed.options, error)) {
    return ReportUsage("print", error, kNewPricesUsage);
  }
  parsed.language = parsed.options.language;
  std::string output, value;
  bool missing = false;
  // --output without a file is refused; an absent --output leaves `output` empty.
  if (TakeValue(own, "--output", output, missing) && missing) {
    return ReportUsage("print", UiText("--output verlangt eine Datei", "--output richiede un file"),
                       kNewPricesUsage);
  }
  std::optional<int> from, to;
  int number = 0, contract = 1;
  for (auto [name, target] : {std::pair{"--from", &from}, std::pair{"--to", &to}}) {
    if (TakeValue(own, name, value, missing)) {
      *target = missing ? std::nullopt : WholeNumber(value);
      if (!*target) {
        return ReportUsage("print", std::string(name) + UiText(" verlangt eine Zahl",
                                                               " richiede un numero"),
                           kNewPricesUsage);
      }
    }
  }
  if (TakeValue(own, "--number", value, missing)) {
    const auto n = missing ? std::nullopt : WholeNumber(value);
    if (!n) {
      return ReportUsage("print", UiText("--number verlangt eine Zahl", "--number richiede un numero"),
                         kNewPricesUsage);
    }
    number = *n;
  }
  if (TakeValue(own, "--contract", value, missing)) {
    const auto c = missing ? std::nullopt : WholeNumber(value);
    // The contract must lie from 1 to shell::kMaxSupplementaryContracts.
    if (!c || *c < 1 || *c > shell::kMaxSupplementaryContracts) {
      return ReportUsage("print",
                         UiText("--contract verlangt eine Zahl von 1 bis 5",
                                "--contract richiede un numero da 1 a 5"),
                         kNewPricesUsage);
    }
    contract = *c;
  }
  CalendarDate date = Today();
  if (TakeValue(own, "--date", value, missing)) {
    const auto parsedDate = missing ? std::nullopt : ParseDate(value);
    if (!parsedDate) {
      return ReportUsage("print", UiText("--date verlangt ein Datum", "--date richiede una data"),
                         kNewPricesUsage);
    }
    date = *parsedDate;
  }
  double increase = 0;
  // --increase without a value counts as 0; otherwise ParseAmount's result is taken as it is.
  if (TakeValue(own, "--increase", value, missing)) increase = missing ? 0 : ParseAmount(value);
  // The first non-option argument becomes the folder; a second one, or any leftover option, is
  // reported as unexpected.
  for (const std::string& arg : own) {
    if (parsed.folder.empty() && !arg.starts_with("--")) {
      parsed.folder = arg;
    } else {
      return ReportUsage("print", UnexpectedArgument(arg), kNewPricesUsage);
    }
  }
  if (parsed.folder.empty()) return ReportUsage("print", MissingProjectFolder(), kNewPricesUsage);

  EstimateProject project;
  if (!project.Open(parsed)) {
    std::cerr << "valmor-cli print: " << UiText(shell::OpeningFailedMessage()) << "\n";
    return kFailure;
  }
  const std::vector<NewPriceRow> rows = ProjectNewPriceRows(project);
  const NewPriceRange range = RangeOfNewPrices(rows);
  NewPricesMinuteChoice choice;
  choice.number = number;
  choice.date = date;
  choice.increase = increase;
  // Unset bounds default to the range of the project's rows, so --from 3 alone runs from 3 to the
  // last new price.
  choice.from = from.value_or(range.first);
  choice.to = to.value_or(range.last);
  choice.contract = contract;
  // Checked after the defaults are applied, so a --from beyond the last row's number gives an end
  // before the start and is refused here.
  if (!NewPricesRangeValid(choice)) {
    std::cerr << "valmor-cli print: " << PickText(NewPricesRangeMessage(), parsed.language) << "\n";
    return kFailure;
  }
  const shell::AppState& state = project.State();
  TemplateData data =
      LoadTemplateData(project.Record(), state.projectFolder, state.accountingFolder, 0, 0);
  // The minute's values go into `data` before ProjectTemplateValues is built from it, so this call
  // must come first.
  ApplyNewPricesMinute(data, choice, rows);
  const ProjectTemplateValues values(data);
  const std::filesystem::path templatePath = FindTemplate(
      state.folders.programFilesFolder, state.folders.programFolder, kNewPricesTemplate);
  return WriteFilledTemplate("print", templatePath, values, output, parsed.language);
}

}  // namespace valmor::cli
