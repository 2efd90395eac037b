/*
 * Adds each safety entry's total in the variant, read from slot 0, converted to the shown currency
 * one by one.
 */
#include "estimate/safety_costs.h"

#include "foundation/formatting.h"

namespace valmor::estimate {

double SafetyCosts(store::TMassenDB& massen, int variant) {
  const bool euro = massen.Euro(0);
  double sum = 0;
  for (const store::SafetyEntry& entry : massen.SafetyEntries()) {
    sum += ToShownCurrency(euro, massen.Total(entry.code, variant, 0));
  }
  return sum;
}

}  // namespace valmor::estimate
