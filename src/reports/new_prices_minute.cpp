/*
 * Checks the chosen range of numbers, gives its bilingual error text, fills the minute's template
 * data from the choice and the rows, and names the document by language.
 */
#include "reports/new_prices_minute.h"

#include <algorithm>

#include "foundation/rounding.h"

namespace valmor {

bool NewPricesRangeValid(const NewPricesMinuteChoice& choice) { return choice.to >= choice.from; }

TextPair NewPricesRangeMessage() { return {"Bereich falsch angegeben", "Intervallo scorretto"}; }

void ApplyNewPricesMinute(TemplateData& data, const NewPricesMinuteChoice& choice,
                          const std::vector<NewPriceRow>& rows) {
  data.minute.number = choice.number;
  data.minute.date = choice.date;
  data.minute.increase = RoundTo(true, choice.increase);
  data.minute.tableMarkup = NewPricesTableMarkup(rows, choice.from, choice.to);
  // A contract outside 1 to 5 is pulled to the nearest end: 0 gives 1, 7 gives 5.
  data.contract = std::clamp(choice.contract, 1, 5);
  data.printInEuro = true;
}

std::string NewPricesDocumentName(Language language) {
  return language == Language::German ? "neuePreise.rtf" : "nuoviPrezzi.rtf";
}

}  // namespace valmor
