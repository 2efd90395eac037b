#pragma once
// The list of the tender workbook: every position of the variant with a
// quantity, under the headings of its code, each main category closed by
// its sum row; then, when safety positions are listed apart, their section
// with its own sum. What the totals below the list refer to is gathered
// in BillTotals.
#include <vector>

#include "interchange/bill_sheet.h"
#include "interchange/bill_workbook.h"

namespace valmor::interchange {

struct BillTotals {
  std::vector<int> sumRows;  // the category sums and the safety section's sum
  double sumsShown = 0;      // what those sum rows show together
  double safety = 0;         // S: the safety positions' amounts (euro)
  double tender = 0;         // T: the ordinary positions' amounts (euro)
  int nextRow = 0;           // the first row after the list
  int positionRows = 0;
  int number = 0;            // the last running number given
};

// The positions from `firstRow` on. Returns with positionRows 0 (and
// nothing written) when the variant holds no position in range.
BillTotals WriteBillPositions(BillSheet& out, const BillOptions& options, BillProject& project,
                              int firstRow);

// The safety positions of the variant with a quantity, in the order of the
// safety list, after the list; nothing when there is none.
void WriteSafetySection(BillSheet& out, const BillOptions& options, BillProject& project,
                        BillTotals& totals);

// The last code the walk takes in: "97999999Z" in the structure
// "4M0SN2SN2SN2SN2" without categories 98 and 99, else none (empty).
std::string BillLastCode(bool include98_99);

}  // namespace valmor::interchange
