#include "texts/ui/catalogue_list.h"

#include <QTreeView>

namespace valmor {

void SetCatalogueColumns(TTreeList& list) {
  // A narrow indent and a code column wide enough for a position four
  // levels deep with its suffix letter.
  list.View()->setIndentation(12);
  list.SetColumns({
      {"Kode#Codice", 176, TColumnKind::Text, TColumnAlign::Left},
      {"Text#Testo", 440, TColumnKind::Text, TColumnAlign::Left},
      {"Maß.#Unità", 65, TColumnKind::Text, TColumnAlign::Left},
      {"Preis#Prezzo", 89, TColumnKind::Number, TColumnAlign::Right},
  });
}

}  // namespace valmor
