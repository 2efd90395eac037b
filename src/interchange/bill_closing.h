#pragma once
// The end of the tender workbook: the net amount and the safety total below
// the list, the summary in which the bidder states the offered amounts and
// the discount, the signature lines and the notes.
#include "interchange/bill_positions.h"
#include "interchange/bill_sheet.h"

namespace valmor::interchange {

// From totals.nextRow on.
void WriteBillClosing(BillSheet& out, const BillTotals& totals);

}  // namespace valmor::interchange
