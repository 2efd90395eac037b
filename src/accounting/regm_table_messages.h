/*
 * Holds each text of the table as a TextPair, German first and Italian second, so one constant
 * serves either dialogue language.
 */
#pragma once
// Questions and messages of the table input of daywork and rental lists.
#include "foundation/bilingual.h"

namespace valmor::accounting::regm_table_messages {

inline const TextPair kColumnExists{"Eine Kolonne für das gewählte Datum ist schon vorhanden",
                                    "Esiste già una colonna per la data selezionata"};
// Asked when a new column's date comes before the newest column's date; a No makes AddColumn
// return -1 without adding the column.
inline const TextPair kEarlierDate{
    "Das gewählte Datum liegt vor dem letzten verwendeten: bestätigen Sie?",
    "La data selezionata è precedente all'ultima già presente: conferma?"};
inline const TextPair kClearColumn{"Wollen Sie die Eingaben des Datum löschen?",
                                   "Desidera cancellare le registrazioni della data?"};
inline const TextPair kLeave{"Wollen Sie beenden?", "Conferma uscita?"};
inline const TextPair kBadQuantity{"Ungültige Menge", "Quantità non valida"};

}  // namespace valmor::accounting::regm_table_messages
