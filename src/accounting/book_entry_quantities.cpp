/*
 * Resolves a "[n]" reference by reading entry n of the set book and slot, with its lines, and
 * returning its stored quantity.
 */
#include "accounting/book_entry_quantities.h"

#include "store/msbu_db.h"

namespace valmor::accounting {

std::optional<double> BookEntryQuantities::BookEntryQuantity(int entryNumber) {
  // Numbers below 1 or at or beyond the end marker count 0 without a read.
  if (entryNumber <= 0 || entryNumber >= store::kEndMarkerNumber) return 0.0;
  store::TMsbu entry;
  if (!books_.ReadEntry(book_, entryNumber, true, entry, nullptr, slot_)) return 0.0;
  return entry.quantity;
}

}  // namespace valmor::accounting
