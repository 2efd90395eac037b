#include "texts/ui/catalogue_list.h"

namespace valmor {

void SetCatalogueColumns(TTreeList& list) {
  list.SetColumns({
      {"Kode#Codice", 144, TColumnKind::Text, TColumnAlign::Left},
      {"Text#Testo", 440, TColumnKind::Text, TColumnAlign::Left},
      {"Maß.#Unità", 65, TColumnKind::Text, TColumnAlign::Left},
      {"Preis#Prezzo", 89, TColumnKind::Number, TColumnAlign::Right},
  });
}

}  // namespace valmor
