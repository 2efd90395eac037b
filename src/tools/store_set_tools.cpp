/*
 * Builds the tools' ToolStores from a StoreSet as references to the estimate's engine, texts and
 * positions and the accounting's books and lists, so the StoreSet must outlive the result.
 */
#include "tools/store_set_tools.h"

#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"

namespace valmor::tools {

ToolStores ToolStoresOf(shell::StoreSet& stores) {
  shell::EstimateStores& estimate = stores.Estimate();
  shell::AccountingStores& accounting = stores.Accounting();
  return {shell::EngineOf(estimate), estimate.texts, estimate.massen, accounting.msbu,
          accounting.regie};
}

}  // namespace valmor::tools
