#pragma once
// How the lines of a position being edited reach the quantities of the other
// positions of its variant: a reference "[code]" reads that position from
// the open project's positions (slot 0, or the slot given) under the
// table's label filter. A code without a position in the variant counts 0.
#include <optional>
#include <string_view>

#include "foundation/quantity_resolver.h"

namespace valmor::store {
class TMassenDB;
}

namespace valmor::estimate {

class PositionQuantities : public QuantityResolver {
 public:
  PositionQuantities(store::TMassenDB& positions, int variant, int slot = 0)
      : positions_(positions), variant_(variant), slot_(slot) {}

  References Kind() const override { return References::kPositions; }
  std::optional<double> PositionQuantity(std::string_view storageCode) override;

 private:
  store::TMassenDB& positions_;
  int variant_;
  int slot_;
};

}  // namespace valmor::estimate
