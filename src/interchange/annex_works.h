#pragma once
// The list of an annex sheet: the works (every position of the variant with
// a quantity and no safety label, under its headings, each sub-category and
// category closed by a sum row, the works total below), then the safety
// section (the positions with a safety label, their prices fixed, and its
// total).
#include <string>

#include "interchange/annex_workbook.h"
#include "interchange/bill_sheet.h"

namespace valmor::interchange {

struct AnnexTotals {
  int worksRow = 0;   // W: the works total
  int safetyRow = 0;  // S: the safety total
  int nextRow = 0;    // the first row after the safety total and its gap
  int positionRows = 0;
  double tender = 0;       // the works' amount from the project's prices (euro)
  double worksShown = 0;   // what W shows until prices are entered
  double safetyShown = 0;  // what S shows
};

// Whether the variant holds any code for the walk.
bool AnnexHasCode(const AnnexOptions& options, BillProject& project);

// Writes the list from row 8 on. `reportErrors`: show unreadable positions
// (the second sheet of a workbook leaves them to the first).
AnnexTotals WriteAnnexList(BillSheet& out, const AnnexOptions& options, BillProject& project,
                           bool reportErrors);

}  // namespace valmor::interchange
