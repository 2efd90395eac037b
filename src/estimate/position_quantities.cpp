/*
 * Looks up a referenced position's quantity in the positions table of one variant and slot.
 */
#include "estimate/position_quantities.h"

#include "store/massen_db.h"

namespace valmor::estimate {

std::optional<double> PositionQuantities::PositionQuantity(std::string_view storageCode) {
  if (!positions_.IsOpen(slot_)) return std::nullopt;
  const auto position = positions_.Read(storageCode, variant_, slot_);
  // A closed slot gives no value, while a missing position counts 0.
  return position ? position->quantity : 0.0;
}

}  // namespace valmor::estimate
