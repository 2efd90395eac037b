#pragma once
// "NP n" for the new prices of the open project's measurement books, as the
// estimate lists and reports label their positions.
#include <functional>
#include <string>
#include <string_view>

namespace valmor::shell {

class StoreSet;

std::function<std::string(std::string_view storageCode)> NewPriceLabels(StoreSet& stores);

}  // namespace valmor::shell
