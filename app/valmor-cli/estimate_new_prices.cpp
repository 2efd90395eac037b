// The new-price labels come from the measurement books, whose store header
// must not meet the estimate stores' headers in one file.
#include <functional>
#include <string>
#include <string_view>

#include "shell/store_project_stores.h"
#include "shell/store_set_accounting.h"

namespace valmor::cli {

std::function<std::string(std::string_view)> NewPriceLabels(shell::StoreSet& stores);

std::function<std::string(std::string_view)> NewPriceLabels(shell::StoreSet& stores) {
  store::TNewPrices& prices = stores.Accounting().msbu.NewPrices();
  return [&prices](std::string_view code) { return prices.Label(code); };
}

}  // namespace valmor::cli
