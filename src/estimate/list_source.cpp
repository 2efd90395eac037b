#include "estimate/list_source.h"

namespace valmor::estimate {

std::string TListSource::Annotation(std::string_view storageCode) const {
  // Only slot 0 owns the safety list; a safety label there takes precedence over a new-price
  // label.
  if (slot == 0) {
    std::string safety = massen.SafetyLabel(storageCode);
    if (!safety.empty()) return safety;
  }
  return newPriceLabel ? newPriceLabel(storageCode) : std::string();
}

}  // namespace valmor::estimate
