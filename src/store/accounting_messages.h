/*
 * Declares German–Italian text pairs that the accounting stores show as progress, error and
 * confirmation messages while they back up, delete, move, copy or pack their tables.
 */
#pragma once
// Messages and status texts of the accounting stores' table operations.
#include "foundation/bilingual.h"

namespace valmor::store::messages {

// Declared inline, so every file that includes this header refers to one shared object rather than
// its own copy.
inline const TextPair kMakingBackup{"Sicherheitskopie wird angelegt",
                                    "Creazione di una copia di sicurezza"};
inline const TextPair kDeletingMeasurements{"Löschen der Messungen",
                                            "Cancellazione delle misurazioni"};
inline const TextPair kMovingBooks{"Verschieben der Baufortschritte", "Spostare i S.A.L."};
inline const TextPair kMovingLists{"Verschieben der Listen", "Spostare le liste"};
inline const TextPair kPacking{"Kompaktieren der Datei", "Compattamento dell'archivio"};
// Its text tells the user that an error occurred and that the earlier data are being brought back.
inline const TextPair kRestoring{
    "Ein Fehler ist aufgetreten. Es werden die alten Daten wiederhergestellt",
    "Si è verificato un errore. Vengono ripristinati i dati precedenti."};
inline const TextPair kOpenFailed{"Fehler beim Öffnen", "Errore in apertura"};
inline const TextPair kWriteFailed{"Fehler beim Schreiben", "Errore in scrittura"};
inline const TextPair kCreateFailed{"Fehler beim Anlegen", "Errore in creazione"};
// Ends with a blank so that a file name can be appended directly; the next one does the same.
inline const TextPair kOpeningFile{"Öffnen Datei: ", "Apertura di "};
inline const TextPair kCreatingFile{"Anlegen Datei: ", "Creazione di "};
inline const TextPair kCopyingBooks{"Kopie Maßbücher", "Copiatura dei libretti delle misure"};
inline const TextPair kCopyingLists{"Kopie Regielisten", "Copiatura dei liste lavori in economia"};
// Reports a failed insertion and tells the user to stop editing.
inline const TextPair kDuplicateEntry{
    "Fehler beim Einfügen, bitte arbeiten Sie nicht weiter und verstandigen Sie Tavrell",
    "Errore in inserimento, per favore non continui a modificare e chiami Tavrell"};
// Asks whether a position used in a variant should be deleted anyway; the next asks the same for a
// measurement book.
inline const TextPair kNewPriceInVariant{
    "Die Position wird in einer der Variante verwendet: soll sie trotzdem gelöscht werden?",
    "La posizione è usata in una delle varianti: deve essere cancellata lo stesso?"};
inline const TextPair kNewPriceInBook{
    "Die Position wird in einem der Maßbücher verwendet: soll sie trotzdem gelöscht werden?",
    "La posizione è usata in uno dei libretti delle misure: deve essere cancellata lo stesso?"};

}  // namespace valmor::store::messages
