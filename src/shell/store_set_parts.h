#pragma once
// Internal to StoreSet: how its two parts are made, destroyed and reach
// each other without one source file seeing both parts' store headers.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dbase/engine.h"
#include "shell/store_project_stores.h"

namespace valmor::store {
class TTextDB;
}

namespace valmor::shell {

EstimateStores* MakeEstimateStores(Interaction& ui);
void DeleteEstimateStores(EstimateStores* stores);
dbase::Engine& EngineOf(EstimateStores& stores);
int ArchiveKindOf(EstimateStores& stores, std::string_view code);
// The price of `code` in the first archive that holds it (as ArchiveKindOf
// finds it), in euro or lire by `euro`; empty when no archive holds it.
std::optional<double> ArchivePriceOf(EstimateStores& stores, std::string_view code, bool euro);
store::TTextDB& TextsOf(EstimateStores& stores);
// Gives the positions store's safety-cost list the books that hold a code
// more than once, asked before an entry is removed.
void SetBooksHoldingTwice(EstimateStores& stores,
                          std::function<std::vector<int>(std::string_view code)> books);
AccountingStores* MakeAccountingStores(EstimateStores& estimate);
void DeleteAccountingStores(AccountingStores* stores);

}  // namespace valmor::shell
