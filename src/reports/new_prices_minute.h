#pragma once
// The choices of the new-prices minute and what they make of the data a
// template is filled with.
#include <string>
#include <vector>

#include "foundation/bilingual.h"
#include "reports/new_prices_table.h"
#include "reports/template_data.h"

namespace valmor {

inline constexpr const char* kNewPricesTemplate = "neupreis.rtf";

struct NewPricesMinuteChoice {
  CalendarDate date;
  int number = 0;
  double increase = 0;
  int from = 0, to = 0;
  int contract = 1;
};

// False when the range ends before it starts.
bool NewPricesRangeValid(const NewPricesMinuteChoice& choice);
// "Bereich falsch angegeben" / "Intervallo scorretto".
TextPair NewPricesRangeMessage();

// The minute's values, its table of the rows from `from` to `to`, and the
// current supplementary contract.
void ApplyNewPricesMinute(TemplateData& data, const NewPricesMinuteChoice& choice,
                          const std::vector<NewPriceRow>& rows);

// The suggested document name: "neuePreise.rtf" / "nuoviPrezzi.rtf".
std::string NewPricesDocumentName(Language language);

}  // namespace valmor
