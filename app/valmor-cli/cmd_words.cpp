// valmor-cli words: an amount in words as the price list prints it.
#include <charconv>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "command.h"
#include "common_options.h"
#include "foundation/amount_words.h"

namespace valmor::cli {

namespace {

constexpr const char* kUsageText =
    "words AMOUNT  the amount in words with its cents as the price list prints it, in\n"
    "      the language of --lang (AMOUNT as 1.234.567,89, 1234567,89 or 1234567.89)";

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "1.234.567": a first group of one to three digits not starting with 0,
// then groups of three digits, each after a ".".
bool IsGroupedWhole(std::string_view text) {
  const auto dot = text.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 3 || text[0] == '0') return false;
  if (!AllDigits(text.substr(0, dot))) return false;
  for (std::size_t at = dot; at < text.size(); at += 4) {
    if (text[at] != '.' || !AllDigits(text.substr(at + 1, 3)) || text.size() < at + 4) return false;
  }
  return true;
}

// An amount as users write it: "," before the decimals and "." between
// groups of three digits ("1.234.567,89", "1234567,89", "1.234.567"), or
// without a comma a single "." before the decimals ("1234567.89", "0.75").
// A "-" in front is read, for the range check to refuse. Anything else
// (letters, blanks inside, exponents, misplaced separators) is no amount.
std::optional<double> ParseAmountArgument(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string number;
  if (!text.empty() && text.front() == '-') {
    number = "-";
    text.remove_prefix(1);
  }
  std::string_view whole = text, decimals;
  bool separated = false;
  if (const auto comma = text.find(','); comma != std::string_view::npos) {
    whole = text.substr(0, comma);
    decimals = text.substr(comma + 1);
    separated = true;
  } else if (!IsGroupedWhole(text)) {
    if (const auto point = text.find('.'); point != std::string_view::npos) {
      whole = text.substr(0, point);
      decimals = text.substr(point + 1);
      separated = true;
    }
  }
  if (separated && !AllDigits(decimals)) return std::nullopt;
  if (IsGroupedWhole(whole)) {
    for (char c : whole) {
      if (c != '.') number += c;
    }
  } else if (AllDigits(whole)) {
    number += whole;
  } else {
    return std::nullopt;
  }
  if (separated) number.append(".").append(decimals);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::fixed);
  // Too many digits for a number: far outside the range, which is reported.
  if (error == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

int RunWords(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, "words", kUsageText)) return kUsage;
  if (args.size() != 1) {
    return ReportUsage(
        "words",
        args.empty() ? UiText("Betrag fehlt", "Manca l'importo") : UnexpectedArgument(args[1]),
        kUsageText);
  }
  const auto amount = ParseAmountArgument(args[0]);
  if (!amount) {
    return ReportUsage(
        "words", UiText("Kein g\xC3\xBCltiger Betrag: '", "Importo non valido: '") + args[0] + "'",
        kUsageText);
  }
  // The price list writes unit prices in words with their cents.
  const bool italian = options.language == Language::Italian;
  const std::string words =
      italian ? AmountInItalianWords(true, *amount) : AmountInGermanWords(true, *amount);
  if (words.empty()) {
    std::cerr << "valmor-cli words: "
              << UiText(
                     "Betrag au\xC3\x9F"
                     "erhalb der Grenzen (0 - 999.999.999.999,99)",
                     "Importo fuori dai limiti (0 - 999.999.999.999,99)")
              << "\n";
    return kFailure;
  }
  std::cout << words << '\n';
  return kOk;
}

const CliCommand kWords("words", kUsageText, RunWords);

}  // namespace

}  // namespace valmor::cli
