#pragma once
// The safety costs of a variant: over every entry of the project's safety
// list, the total (quantity x unit price) of the entry's position in that
// variant, 0 for a code the variant does not hold. Each position's total is
// converted to the shown currency and rounded one by one, as the sums
// windows add their amounts, so that "Gesamt Arbeiten" plus "SIC" equals
// "Gesamt" to the cent.
#include "store/massen_db.h"

namespace valmor::estimate {

// In the shown currency, under the label filter of slot 0 (where the list
// lives), so that it matches sums built under the same filter.
double SafetyCosts(store::TMassenDB& massen, int variant);

}  // namespace valmor::estimate
