/*
 * Builds the German and Italian messages about a damaged text table, each naming the table by its
 * path. The first message comes from the table's own count check; the other two are built from the
 * record number and the reason or code that the caller passes in.
 */
#include "store/table_damage.h"

#include "foundation/bilingual.h"

namespace valmor::store {

std::string TableDamageText(const dbase::Table& table) {
  const auto& damage = table.CountDamage();
  // No damage reported gives an empty text, so a caller shows a message only when it is not empty.
  if (!damage) return {};
  const std::string name = table.Path().string();
  const std::string header = std::to_string(damage->headerCount);
  const std::string file = std::to_string(damage->fileCount);
  // Example: a header count of 120 and a file count of 118 with a partial record give "... enthält
  // sie 120 Datensätze, die Datei enthält 118 und einen abgeschnittenen Datensatz."
  return UiText("Die Tabelle " + name + " ist beschädigt: laut Dateikopf enthält sie " + header +
                    " Datensätze, die Datei enthält " + file +
                    (damage->partialRecord ? " und einen abgeschnittenen Datensatz." : "."),
                "La tabella " + name + " è danneggiata: secondo l'intestazione contiene " +
                    header + " record, il file ne contiene " + file +
                    (damage->partialRecord ? " e un record troncato." : "."));
}

std::string UnreadableMemoText(const dbase::Table& table, uint32_t record,
                               const std::string& reason) {
  const std::string name = table.Path().string();
  const std::string number = std::to_string(record);
  return UiText("Die Tabelle " + name + " ist beschädigt: der Text von Datensatz " + number +
                    " kann nicht gelesen werden (" + reason + ").",
                "La tabella " + name + " è danneggiata: il testo del record " + number +
                    " non può essere letto (" + reason + ").");
}

std::string WalkStuckText(const dbase::Table& table, uint32_t record, const std::string& code) {
  const std::string name = table.Path().string();
  const std::string number = std::to_string(record);
  // A record without a code gets its own wording, since quoting its code would show an empty pair
  // of quotes.
  if (code.empty()) {
    return UiText("Die Tabelle " + name + " ist beschädigt: Datensatz " + number +
                      " hat keinen Code; das Lesen wird abgebrochen.",
                  "La tabella " + name + " è danneggiata: il record " + number +
                      " non ha codice; la lettura viene interrotta.");
  }
  return UiText("Die Tabelle " + name + " ist beschädigt: der Code \"" + code +
                    "\" von Datensatz " + number +
                    " folgt nicht auf den vorigen; das Lesen wird abgebrochen.",
                "La tabella " + name + " è danneggiata: il codice \"" + code + "\" del record " +
                    number + " non segue il precedente; la lettura viene interrotta.");
}

}  // namespace valmor::store
