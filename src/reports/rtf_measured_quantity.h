#pragma once
// The total below the measurement lines of an item in the quantity
// calculation: the total word and the unit on one line, the total quantity
// under them at the amount column, then an empty line. Opened with the unit
// style ("\s5"); the first line stays with the second.
#include <string>

#include "reports/rtf_items.h"

namespace valmor {

// The totals of one document: the pieces that are the same for every
// position (the paragraph openers, the total word) are made once.
class MeasuredQuantityLines {
 public:
  // `totalWord` ("Gesamt", "Gesamt / Totale"...) is escaped here.
  MeasuredQuantityLines(const ParagraphStyle& unitStyle, const std::string& totalWord);
  // The total of one position: `unit` is escaped, the quantity printed with
  // two decimals.
  void Write(RtfOutput& out, const std::string& unit, double quantity) const;

 private:
  RtfOutput head_;    // opener, total word, up to the unit
  RtfOutput middle_;  // after the unit, up to the quantity
  RtfOutput tail_;    // after the quantity: the empty line
};

// One total written on its own.
void WriteMeasuredQuantity(RtfOutput& out, const ParagraphStyle& unitStyle,
                           const std::string& totalWord, const std::string& unit, double quantity);

}  // namespace valmor
