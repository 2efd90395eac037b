// The new-price labels come from the measurement books, whose store header
// must not meet the estimate stores' headers in one file.
#include "shell/new_price_labels.h"

#include "shell/store_set_accounting.h"

namespace valmor::shell {

std::function<std::string(std::string_view)> NewPriceLabels(StoreSet& stores) {
  store::TNewPrices& prices = stores.Accounting().msbu.NewPrices();
  return [&prices](std::string_view code) { return prices.Label(code); };
}

}  // namespace valmor::shell
