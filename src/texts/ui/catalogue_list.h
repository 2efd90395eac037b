#pragma once
// The columns every catalogue list shows: "Kode", "Text", "Maß.", "Preis"
// (code left, price right); the row kind travels with each row.
#include "platform/widgets/tree_list.h"

namespace valmor {

void SetCatalogueColumns(TTreeList& list);

}  // namespace valmor
