#pragma once
// The total below the measurement lines of an item in the quantity
// calculation: the total word and the unit on one line, the total quantity
// under them at the amount column, then an empty line. Opened with the unit
// style ("\s5"); the first line stays with the second.
#include <string>

#include "reports/rtf_items.h"

namespace valmor {

// `totalWord` ("Gesamt", "Gesamt / Totale"...) and `unit` are escaped here;
// the quantity is printed with two decimals.
void WriteMeasuredQuantity(RtfOutput& out, const ParagraphStyle& unitStyle,
                           const std::string& totalWord, const std::string& unit, double quantity);

}  // namespace valmor
