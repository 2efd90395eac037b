#pragma once
// The messages of the catalogue editor and its imports, German / Italian.
#include "foundation/bilingual.h"

namespace valmor::texts {

TextPair InUseWarning();            // the archive is used by another instance
TextPair InUseResetQuestion();      // ... may be a left-over: make it writable?
TextPair ForbiddenEditMessage();    // the configuration forbids editing price lists
TextPair BadCodeMessage();          // "Kode ist nicht korrekt"
TextPair CodeExistsMessage();       // "Kode schon vorhanden"
TextPair DeleteQuestion();          // "Position löschen?"
TextPair TextExistsMessage();       // "Text schon vorhanden" (drop of one entry)
TextPair OpenTextsFailedMessage();  // "Fehler beim Öffnen der Texte"
TextPair ImportDoneMessage();       // "Import beendet"
TextPair InterruptQuestion();       // "Wollen Sie wirklich unterbrechen?"

}  // namespace valmor::texts
