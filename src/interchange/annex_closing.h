#pragma once
// What follows the list of an annex sheet: the summary (works by measure
// and lump sum, the offered total, the tender amount, the discount, the
// safety costs and the grand total), the date, the declarations and the
// signature lines.
#include "interchange/annex_works.h"
#include "interchange/bill_sheet.h"

namespace valmor::interchange {

// The first row of the summary's figures (R1) for a given safety total row.
inline int AnnexSummaryRow(int safetyRow) { return safetyRow + 5; }

void WriteAnnexClosing(BillSheet& out, const AnnexTotals& totals);

}  // namespace valmor::interchange
