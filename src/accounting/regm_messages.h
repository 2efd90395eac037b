/*
 * Holds the messages the daywork and rental list editors show, each an inline TextPair of German
 * and Italian text that callers pass through UiText.
 */
#pragma once
// The messages of the daywork and rental list editor, German and Italian.
#include "foundation/bilingual.h"

namespace valmor::accounting::regm_messages {

inline const TextPair kCodeNotCorrect{"Kode ist nicht korrekt", "Codice non corretto"};
inline const TextPair kCodeNotFound{"Kode ist nicht vorhanden im Projekt",
                                    "Codice non presente nel progetto"};
inline const TextPair kCodeTaken{"Kode ist schon vorhanden", "Codice già presente"};
inline const TextPair kCodeMissing{"Kode muss eingegeben werden", "Specificare il codice"};
inline const TextPair kNameTaken{"Name ist schon vorhanden", "Nome già presente"};
inline const TextPair kNameMissing{"Name muss eingegeben werden", "Specificare il nome"};
// A name the list keeps for its own records, or one sorting before them.
inline const TextPair kNameReserved{
    "Name nicht zulässig: er muss nach \"00TOTALE\" eingeordnet werden (z.B. mit einem "
    "Buchstaben beginnen)",
    "Nome non ammesso: deve seguire \"00TOTALE\" nell'ordine (p.es. iniziare con una lettera)"};
// Shown when a rental entry is renamed to DESCR or TOTALE after trimming.
inline const TextPair kCodeReserved{"Kode nicht zulässig: \"DESCR\" und \"TOTALE\" sind reserviert",
                                    "Codice non ammesso: \"DESCR\" e \"TOTALE\" sono riservati"};
// Shown when a rental code is renamed to one the list already holds; kCodeTaken carries the same
// meaning without the trailing period.
inline const TextPair kPositionTaken{"Position ist schon vorhanden.", "La voce è già presente"};
// Used when a daywork entry is renamed onto an existing name; it differs from kNameTaken in its
// period and Italian wording.
inline const TextPair kRenamedNameTaken{"Name ist schon vorhanden.", "Il nome è già presente"};
inline const TextPair kConfirmDelete{"Wollen Sie die Eintragung wirklich löschen",
                                     "Conferma la cancellazione della registrazione"};
inline const TextPair kConfirmSave{"Wollen Sie speichern?", "Conferma il salvataggio?"};
// Shown when a rename cannot read or write its entry, and after a series save where some write
// failed.
inline const TextPair kWriteFailed{"Die Eintragung konnte nicht gespeichert werden",
                                   "Non è stato possibile salvare la registrazione"};
inline const TextPair kDeleteFailed{"Die Eintragung konnte nicht gelöscht werden",
                                    "Non è stato possibile cancellare la registrazione"};
inline const TextPair kIgnoreChanges{"Änderungen ignorieren?", "Ignorare le modifiche?"};
// Shown when a series cell is not a number, before anything is written.
inline const TextPair kNoQuantity{"Menge ist nicht korrekt", "Quantità non corretta"};

}  // namespace valmor::accounting::regm_messages
