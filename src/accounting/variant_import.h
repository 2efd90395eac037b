#pragma once
// "Maßbuch aus Variante anlegen": entries made from the positions of a
// variant in a range of codes.
#include <functional>
#include <string>

#include "accounting/book_context.h"
#include "foundation/dates.h"

namespace valmor::accounting {

struct VariantImport {
  int variant = 0;
  std::string fromCode;       // any entry form; empty: from the first position
  std::string toCode;         // empty: to the last
  std::string labels;         // "Kürzel Quelldaten"
  CalendarDate date;          // not before the newest entry's date
  bool confirmEach = false;   // "Nur nach Bestätigung kopieren"
  bool noQuantities = false;  // "Mengen nicht übernehmen"
  bool keepLabels = false;    // "Kürzel mit übernehmen"
  bool ignoreZero = true;     // "Positionen mit Menge 0 ignorieren"
};

// Makes an entry of every position of the range (next number, the date,
// the price of the code's first entry in books 1 upward or else the
// position's, its lines under the filter with their references replaced by
// their values, or none when quantities are not taken). `interrupted` is
// asked before each position ("Unterbrechen"). Returns how many entries
// were made; "Import beendet." when done.
int ImportFromVariant(BookContext& context, const VariantImport& import,
                      const std::function<bool()>& interrupted = {});

}  // namespace valmor::accounting
