/*
 * Builds the editor's messages that carry entry numbers; each returns a TextPair with the German
 * text first and the Italian second.
 */
#include "accounting/book_messages.h"

namespace valmor::accounting::messages {

TextPair BookFullMessage(int last) {
  // The number is turned into text once and spliced into both languages.
  const std::string n = std::to_string(last);
  return {
      "Das Maßbuch ist voll: nach der Messung " + n + " kann keine weitere angelegt werden.",
      "Il libretto è pieno: dopo la registrazione " + n + " non se ne possono aggiungere altre."};
}

// Both lists are inserted exactly as given, so the caller formats them ("3, 5"); both texts end in
// a yes/no question.
TextPair ReferencedEntriesMessage(const std::string& deleted, const std::string& referring) {
  return {"Die Messungen " + deleted + " werden in den Berechnungen der Messungen " + referring +
              " verwendet. Die Bezüge werden durch ihren heutigen Wert ersetzt. Trotzdem löschen?",
          "Le registrazioni " + deleted + " sono usate nei calcoli delle registrazioni " +
              referring +
              ". I riferimenti saranno sostituiti dal loro valore attuale. Cancellare lo stesso?"};
}

// Both texts say nothing was changed, so this is shown after a renumbering has been abandoned.
TextPair ReferenceTooLongMessage(int number) {
  const std::string n = std::to_string(number);
  return {"Eine Zeile der Messung " + n +
              " würde mit den neuen Bezügen zu lang. Es wurde nichts geändert.",
          "Una riga della registrazione " + n +
              " diventerebbe troppo lunga con i nuovi riferimenti. Non è stato modificato nulla."};
}

}  // namespace valmor::accounting::messages
