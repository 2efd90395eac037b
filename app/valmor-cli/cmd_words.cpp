// valmor-cli words: an amount in words as the price list prints it.
#include <charconv>
#include <iostream>
#include <optional>
#include <string>

#include "command.h"
#include "foundation/amount_words.h"

namespace valmor::cli {

namespace {

// "1234,50", "1.234,50" (decimal comma, "." between thousands) or "1234.50".
std::optional<double> ParseAmount(std::string text) {
  if (text.find(',') != std::string::npos) {
    std::erase(text, '.');
    for (char& c : text) {
      if (c == ',') c = '.';
    }
  }
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int RunWords(const std::vector<std::string>& args) {
  std::optional<std::string> amountText;
  std::string language = "de";
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--lang" && i + 1 < args.size()) {
      language = args[++i];
    } else if (!amountText) {
      amountText = args[i];
    } else {
      std::cerr << "valmor-cli words: unexpected argument '" << args[i] << "'\n";
      return kUsage;
    }
  }
  const auto amount = amountText ? ParseAmount(*amountText) : std::nullopt;
  if (!amount || (language != "de" && language != "it")) {
    std::cerr << "valmor-cli words: usage: words AMOUNT --lang de|it\n";
    return kUsage;
  }
  // The price list writes unit prices in words with their cents.
  const std::string words =
      language == "it" ? AmountInItalianWords(true, *amount) : AmountInGermanWords(true, *amount);
  if (words.empty()) {
    std::cerr << (language == "it" ? "Importo fuori dai limiti (0 - 999.999.999.999,99)\n"
                                   : "Betrag au\xC3\x9F"
                                     "erhalb der Grenzen (0 - 999.999.999.999,99)\n");
    return kFailure;
  }
  std::cout << words << '\n';
  return kOk;
}

const CliCommand kWords("words",
                        "words AMOUNT --lang de|it  the amount in words with its cents, as the\n"
                        "      price list prints it (AMOUNT as 1234,50 or 1234.50)",
                        RunWords);

}  // namespace

}  // namespace valmor::cli
