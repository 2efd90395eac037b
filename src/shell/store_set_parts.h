#pragma once
// Internal to StoreSet: how its two parts are made, destroyed and reach
// each other without one source file seeing both parts' store headers.
#include <string_view>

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
store::TTextDB& TextsOf(EstimateStores& stores);
AccountingStores* MakeAccountingStores(EstimateStores& estimate);
void DeleteAccountingStores(AccountingStores* stores);

}  // namespace valmor::shell
