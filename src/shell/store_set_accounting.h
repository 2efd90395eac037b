#pragma once
// Internal to StoreSet: its accounting part (measurement books, daywork and
// rental lists). Include it only where the estimate stores' headers are not.
#include "shell/store_set_parts.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"

namespace valmor::shell {

struct AccountingStores {
  explicit AccountingStores(dbase::Engine& engine) : msbu(engine), regie(engine) {}
  store::TMsbuDB msbu;
  store::TRegieDB regie;
};

}  // namespace valmor::shell
