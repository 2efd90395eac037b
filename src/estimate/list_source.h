#pragma once
// What the list builders read from: the open text archives, the positions
// store and the labels of new prices. The windows and the command-line
// listing fill one from the open project's stores.
#include <functional>
#include <string>
#include <string_view>

#include "platform/interaction/interaction.h"
#include "store/massen_db.h"
#include "store/text_db.h"

namespace valmor::estimate {

struct TListSource {
  store::TMassenDB& massen;
  store::TTextDB& texts;
  // Messages (invalid label filter) and the loading window: ProgressStart
  // with "Laden der Daten#Caricamento dati" in the dialogue language, the
  // code being processed as status text, ProgressEnd when done.
  Interaction& ui;
  // The positions slot: 0 the open project (which owns the safety list).
  int slot = 0;
  // "NP n" for a code that is a new price of the measurement books, else "".
  // May be left empty when no measurement books are open.
  std::function<std::string(std::string_view storageCode)> newPriceLabel;

  // The annotation of a position: "SIC n" for a safety position, else
  // "NP n" for a new price, else "".
  std::string Annotation(std::string_view storageCode) const;
};

}  // namespace valmor::estimate
