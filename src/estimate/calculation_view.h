#pragma once
// The read-only view of a calculation: the lines of a position (or of a
// measurement-book entry) as they are stored, each with the value of its
// formula beside it. Windows show it with TCalculationView
// (estimate/ui/calculation_view.h); it changes nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace valmor {
class QuantityResolver;
namespace store {
class TMassenDB;
}
}  // namespace valmor

namespace valmor::estimate {

struct TViewedLine {
  std::string text;     // the line, trimmed
  std::string value;    // "%.2n" beside a calculation or auxiliary line; "" else
                        // and beside a formula that cannot be evaluated
  bool failed = false;  // a formula that cannot be evaluated
  bool operator==(const TViewedLine&) const = default;
};

// The lines with their values. A formula line is evaluated with `ownCode`
// (a position's storage code or an entry's number, so that it cannot refer
// to itself) and the quantities `resolver` gives (null: no references).
std::vector<TViewedLine> CalculationViewLines(const std::vector<std::string>& lines,
                                              std::string_view ownCode, QuantityResolver* resolver);

// The view of one position of `variant` in positions slot `slot`: every
// line, label lines included, references read in the same variant and slot.
// Empty when the variant holds no such position.
std::optional<std::vector<TViewedLine>> PositionCalculationView(store::TMassenDB& massen,
                                                                std::string_view code, int variant,
                                                                int slot = 0);

}  // namespace valmor::estimate
