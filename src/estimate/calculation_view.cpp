/*
 * Turns stored lines into rows of the read-only view: each line is trimmed, checked with
 * CheckCalculationLine, and its value text and failure flag kept. PositionCalculationView reads
 * one position from the positions store and resolves its references through the quantities of the
 * same variant and slot.
 */
#include "estimate/calculation_view.h"

#include "estimate/calculation_lines.h"
#include "estimate/position_quantities.h"
#include "foundation/active_code_structure.h"
#include "store/massen_db.h"

namespace valmor::estimate {
std::vector<TViewedLine> CalculationViewLines(const std::vector<std::string>& lines,
                                              std::string_view ownCode,
                                              QuantityResolver* resolver) {
  std::vector<TViewedLine> viewed;
  viewed.reserve(lines.size());
  for (const std::string& line : lines) {
    const std::string_view text = TrimmedLine(line);
    LineCheck check = CheckCalculationLine(text, ownCode, resolver);
    viewed.push_back({std::string(text), std::move(check.valueText), !check.accepted});
  }
  return viewed;
}

std::optional<std::vector<TViewedLine>> PositionCalculationView(store::TMassenDB& massen,
                                                                std::string_view code, int variant,
                                                                int slot) {
  // The store is keyed by storage form, so a display-form code is converted first; the own code
  // passed on is the one the store returned.
  const std::string storage = CodeToStorage(code);
  const auto position = massen.Read(storage, variant, slot, store::MassenRead::kAllLines);
  if (!position) return std::nullopt;
  PositionQuantities quantities(massen, variant, slot);
  return CalculationViewLines(position->lines, position->code, &quantities);
}

}  // namespace valmor::estimate
