#pragma once
// The editing commands of the catalogue editor on one archive (the edited
// kind: standard texts, special positions or project texts): saving an
// entry, deleting, giving an entry a new code, copying it under another
// code, and copying entries from the other archive shown beside it.
//
// Every command that changes the archive first asks whether this program
// instance may change it (reader count 1, project texts always) and shows
// the in-use warning when not; deleting follows the same rule as saving.
#include <string>
#include <string_view>
#include <vector>

#include "platform/interaction/interaction.h"
#include "store/text_db.h"

namespace valmor::texts {

class CatalogueEditing {
 public:
  // `editingForbidden`: the configuration that forbids editing price lists.
  CatalogueEditing(store::TTextDB& texts, store::TextKind edited, Interaction& ui,
                   bool editingForbidden = false);

  store::TextKind Edited() const { return edited_; }
  // How the editing talks to the user (the imports run their walks on it).
  Interaction& Ui() const { return ui_; }
  bool ArchiveIsEuro() const;
  // Whether the archive may be changed now (no message).
  bool MayChange();
  // MayChange, showing the in-use warning when not.
  bool CheckMayChange();

  // Empty when `code` may be given to a new entry of the edited archive,
  // else the message (bad code, or code already present).
  TextPair NewCodeProblem(std::string_view code);

  // Writes the entry (its record numbers say where) with the archive's
  // currency flag; false, with the warning, when the archive may not change.
  bool Save(store::TText& text);
  // Asks "Position löschen?" and deletes; false when refused, declined or
  // absent.
  bool Delete(std::string_view code);
  // Moves the entry to `newCode` in place (same record). False on a bad or
  // taken code (with its message) or when the archive may not change.
  bool Rename(std::string_view code, std::string_view newCode);
  // Appends a copy of the entry under `newCode`.
  bool CopyUnderCode(std::string_view code, std::string_view newCode);

  // Copies the entries `codes` of the other archive into the edited one,
  // prices converted to its currency. A code already present ends the copy
  // with "Text schon vorhanden" when it is the only one, and is passed over
  // silently among several. Returns the codes written, in order.
  std::vector<std::string> CopyFrom(store::TextKind other, const std::vector<std::string>& codes);

  // The price of `text` in the currency of the edited archive.
  void ToArchiveCurrency(store::TText& text) const;

 private:
  bool MoveOrCopy(std::string_view code, std::string_view newCode, bool copy);

  store::TTextDB& texts_;
  store::TextKind edited_;
  Interaction& ui_;
  bool editingForbidden_;
};

}  // namespace valmor::texts
