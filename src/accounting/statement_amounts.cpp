/*
 * Each helper routes its amount through ToCurrency, so entry, shown and percentage amounts all
 * follow one rounding rule.
 */
#include "accounting/statement_amounts.h"

#include "foundation/formatting.h"

namespace valmor::accounting {

double EntryAmount(bool storeEuro, double price, double quantity) {
  return ToCurrency(storeEuro, storeEuro, price * quantity);
}

double ShownAmount(bool storeEuro, bool showEuro, double amount) {
  return ToCurrency(storeEuro, showEuro, amount);
}

double PercentAmount(bool showEuro, double base, double percent) {
  return ToCurrency(showEuro, showEuro, base * percent / 100);
}

}  // namespace valmor::accounting
