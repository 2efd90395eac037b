/*
 * Supplies the German–Italian reason texts for disabled commands. Each function builds a new
 * TextPair from fixed literals, with German first, and keeps no state.
 */
#include "shell/disabled_reasons.h"

namespace valmor::shell {

TextPair FixedFoldersNewArchiveReason() {
  return {"Mit festen Arbeitsverzeichnissen können keine Textarchive angelegt werden.",
          "Con le cartelle di lavoro fisse non si possono creare archivi di testi."};
}

TextPair FixedFoldersProjectPlaceReason() {
  return {"Mit festen Arbeitsverzeichnissen werden Projekte nur im Projektverzeichnis angelegt.",
          "Con le cartelle di lavoro fisse i progetti si creano solo nella cartella dei "
          "progetti."};
}

TextPair FixedFoldersProjectFormatReason() {
  return {"Mit festen Arbeitsverzeichnissen sind Währung und Kode-Format vorgegeben.",
          "Con le cartelle di lavoro fisse valuta e formato codice sono prestabiliti."};
}

TextPair NotYetAvailableReason() { return {"Noch nicht verfügbar", "Non ancora disponibile"}; }

}  // namespace valmor::shell
