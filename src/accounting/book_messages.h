/*
 * Holds the editor's fixed German/Italian message pairs, together with builders for the messages
 * that need numbers. The shown callers pass a pair to UiText for display or to Confirm as a
 * question, so adding a message means adding one pair with both languages in that order. The pairs
 * are inline constants, so every file that includes this header shares one definition of each.
 */
#pragma once
// The messages of the measurement-book editor, German and Italian.
#include <string>

#include "foundation/bilingual.h"

namespace valmor::accounting::messages {

inline const TextPair kCodeNotCorrect{"Kode ist nicht korrekt", "Codice non corretto"};
inline const TextPair kCodeNotFound{"Kode ist nicht vorhanden im Projekt oder einer Preisliste.",
                                    "Codice non presente nel progetto o in un listino prezzi."};
// A question: the caller goes on with a code that exists but has no use in the project only when
// the user agrees.
inline const TextPair kCodeNotUsed{
    "Die Position wird im Projekt nicht verwendet. Wollen Sie sie trotzdem verwenden?",
    "La voce non viene usata nel progetto. Vuole usarla lo stesso?"};
inline const TextPair kCodeMissing{"Kode muss eingegeben werden", "Specificare il codice"};
inline const TextPair kFormulaError{"Fehler in Formel", "Errore in formula"};
inline const TextPair kDateOutOfOrder{"Datum außer der Reihe", "Data fuori ordine"};
// A question asked before the selected entries are deleted.
inline const TextPair kConfirmDelete{"Wollen Sie die gewählten Messungen wirklich löschen",
                                     "Conferma la cancellazione delle misurazioni selezionate"};
inline const TextPair kOnlyPositions{"Nur Posizionen", "Solo posizioni"};
inline const TextPair kLabelFilterError{"Fehler in der Kürzelangabe",
                                        "Errore nella specifica delle sigle"};
inline const TextPair kNoCalculations{"Keine Berechnungen zum Einfügen", "Non ci sono calcoli"};
inline const TextPair kOneLineOnly{"Nur eine Zeile wählen", "Selezionare una sola riga"};
inline const TextPair kOneEntryOnly{"Eine einzelne Position wählen",
                                    "Selezionare una singola voce"};
inline const TextPair kNoPosition{"Keine Position gewählt", "Selezione non è una voce"};
// Shown by PriceChangeFor when the code has more than one entry across all books.
inline const TextPair kPriceManyUses{
    "Die Position wird in mehreren Messungen in Maßbüchern verwendet. Der neue Preis wird in "
    "ALLEN Messungen mit der Position verwendet.",
    "La voce viene usata in più di un registrazione nei libretti. Il nuovo prezzo sarà usato in "
    "TUTTE le registrazioni nei libretti."};
// Shown by PriceChangeFor when the code has at most one entry across the books.
inline const TextPair kPriceOneUse{
    "Die Position wird nur einmal in den Maßbüchern vor. Sie können den Preis frei verändern.",
    "La voce viene usata un'unica volta nei libretti. Il prezzo può essere modificato "
    "liberamente."};
// Asked first by ApplyCodePrice with Yes preselected; No makes it return false without writing.
inline const TextPair kConfirmPriceChange{
    "Bestätigen Sie die Preisänderung in allen Messungen mit der Kodenummer?",
    "Conferma la modifica del prezzo di tutte le registrazioni con il codice?"};
// Asked by CheckPrices after each differing entry with No preselected; No ends the check.
inline const TextPair kContinueCheck{"Wollen Sie die Kontrollen weiterführen?",
                                     "Desidera continuare il controllo?"};
// Shown when CheckPrices ends, whether the user stopped it or every book was checked.
inline const TextPair kCheckDone{"Kontrolle beendet.", "Controllo terminato"};
// A yes/no question whose answer decides whether the changes are written.
inline const TextPair kSaveChanges{"Wollen Sie die Änderungen speichern JA / NEIN?",
                                   "Desidera memorizzare le modifica SI / NO?"};

// The book is full: the number after `last` would reach the end marker.
TextPair BookFullMessage(int last);
// Deleting entries that other entries refer to: `deleted` and `referring`
// are lists of entry numbers ("3, 5").
TextPair ReferencedEntriesMessage(const std::string& deleted, const std::string& referring);
// A renumbering would make a line of entry `number` longer than a line can be.
TextPair ReferenceTooLongMessage(int number);

}  // namespace valmor::accounting::messages
