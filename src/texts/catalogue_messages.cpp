/*
 * Each function builds a fresh German/Italian pair from literals. Callers pass it to UiText, which
 * picks the shown language. The strings are the editor's and imports' user-facing texts, so
 * changing one changes what users see.
 */
#include "texts/catalogue_messages.h"

namespace valmor::texts {

// CatalogueEditing::CheckMayChange shows this when the archive is closed or the store refuses the
// edit.
TextPair InUseWarning() {
  return {
      "Das Textarchiv wird auch von einem anderen Benutzer verwendet. Es kann daher nicht "
      "verändert werden!",
      "I testi vengono usati anche da un altro utente. Essi non possono essere modificati"};
}

// Repeats the in-use text and adds a question. The embedded "\n" line breaks are part of the
// message.
TextPair InUseResetQuestion() {
  return {
      "Das Textarchiv wird auch von einem anderen Benutzer verwendet. Es kann daher nicht "
      "verändert werden!\nFalls dies Folge eines nicht korrekten Schließens des Archivs sein "
      "sollte, können Sie das Archiv wieder schreibbar machen.\nWollen Sie dies?",
      "I testi vengono usati anche da un altro utente. Essi non possono essere modificati.\nSe "
      "ciò dovesse essere a causa di una chiusura scorretta dell'archivio, è possibile "
      "ripristinare la situazione\nConferma il ripristino?"};
}

// Shown as information rather than a warning when the configuration flag blocks editing of an open
// archive.
TextPair ForbiddenEditMessage() {
  return {"In dieser Konfiguration kann die Preisliste nicht bearbeitet werden.",
          "In questa configurazione non è possibile modificare il prezzario."};
}

TextPair BadCodeMessage() { return {"Kode ist nicht korrekt", "Codice non corretto"}; }
TextPair CodeExistsMessage() { return {"Kode schon vorhanden", "Codice già presente"}; }
// CatalogueEditing::Delete asks this with "no" as the default answer.
TextPair DeleteQuestion() { return {"Position löschen?", "Cancellare la voce?"}; }
TextPair TextExistsMessage() { return {"Text schon vorhanden", "Testo già presente"}; }
TextPair OpenTextsFailedMessage() {
  return {"Fehler beim Öffnen der Texte", "Errore durante l'apertura dei testi"};
}
TextPair ImportDoneMessage() { return {"Import beendet", "Import completato"}; }
TextPair InterruptQuestion() {
  return {"Wollen Sie wirklich unterbrechen?", "Conferma l'interuzione?"};
}

}  // namespace valmor::texts
