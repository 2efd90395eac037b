#pragma once
// How the cost estimate prints its items, formulas, quantity lines and sum
// lines in the three layouts (without table, horizontal, vertical table).
#include <optional>
#include <string>
#include <vector>

#include "reports/cost_estimate_run.h"

namespace valmor {
class QuantityResolver;
}

namespace valmor::cost_estimate {

// The catalogue text of a code in both languages.
struct ItemTexts {
  std::string german, italian;
  std::string unitGerman, unitItalian;
  std::string shortGerman, shortItalian;
  bool special = false;  // a special position (outside the standard catalogue)
  store::TextKind kind = store::TextKind::kNone;  // the archive it came from
  // The standard catalogue's price, when the text came from there.
  std::optional<double> standardPrice;
};

// The text of `key` from the archive that holds it (long or short);
// nullopt when no archive holds it.
std::optional<ItemTexts> ReadItemTexts(Run& run, const std::string& key, bool longText);

struct Item {
  std::string first;   // text in the document language
  std::string second;  // text in the other language (bilingual documents)
  std::string code;    // printed code or label
  bool position = false;
  bool bold = false;
  bool shortText = false;  // headings and short texts print smaller in the vertical table
  int number = -1;         // running number of a position, -1 for none
  // Stays on the page of what follows: a position with its quantity line, a
  // heading with its first item. Not the preamble and the closing notes.
  bool keep = true;
};

void PrintItem(Run& run, const Item& item);

// The measurement lines of a position (label lines included).
void PrintFormulas(Run& run, const std::vector<std::string>& lines, const std::string& ownCode,
                   QuantityResolver* resolver);

// The unit (both units joined by "/" in bilingual documents when they
// differ), quantity, price and amount; price and amount in the project
// currency.
void PrintQuantityLine(Run& run, const std::string& unit, double quantity, double price,
                       double amount);

// A sum line; the amount in the project currency.
void PrintSumLine(Run& run, const std::string& label, double amount, bool closingPar);

// The unit of a text as the document prints it.
std::string PrintedUnit(const Run& run, const ItemTexts& texts);

}  // namespace valmor::cost_estimate
