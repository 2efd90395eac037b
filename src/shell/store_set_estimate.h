#pragma once
// Internal to StoreSet: its estimate part (engine owner, text archives,
// positions). Include it only where the accounting stores' headers are not.
#include "shell/store_set_parts.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/text_db.h"

namespace valmor::shell {

struct EstimateStores {
  explicit EstimateStores(Interaction& ui) : texts(main, ui), massen(main, texts, ui) {}
  store::TMainDB main;
  store::TTextDB texts;
  store::TMassenDB massen;
};

}  // namespace valmor::shell
