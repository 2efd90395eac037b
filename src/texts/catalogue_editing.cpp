/*
 * Gives the catalogue editor its commands on one archive kind of a TTextDB, talking to the user
 * through Interaction. Each command that changes the archive first passes CheckMayChange, which
 * asks MayChange and, on refusal, shows the reason. Codes are put into storage form before they
 * are written. Record numbers on the TText decide where TTextDB::Write puts an entry: numbers read
 * back overwrite that record, and kAppendRecord adds a new one. Rename and CopyUnderCode share
 * MoveOrCopy, which differs only in that choice.
 */
#include "texts/catalogue_editing.h"

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "texts/catalogue_messages.h"

namespace valmor::texts {

using store::TextKind;
using store::TText;

CatalogueEditing::CatalogueEditing(store::TTextDB& texts, TextKind edited, Interaction& ui,
                                   bool editingForbidden)
    : texts_(texts), edited_(edited), ui_(ui), editingForbidden_(editingForbidden) {}

bool CatalogueEditing::ArchiveIsEuro() const { return texts_.EuroOf(edited_); }

// A closed archive is never changeable, not even a project one. Project kinds skip both the
// configuration flag and the store's MayEdit.
bool CatalogueEditing::MayChange() {
  if (!texts_.IsOpen(edited_)) return false;
  if (edited_ == TextKind::kProject || edited_ == TextKind::kProjectSecond) return true;
  return !editingForbidden_ && texts_.MayEdit(edited_);
}

bool CatalogueEditing::CheckMayChange() {
  if (MayChange()) return true;
  // With the configuration forbidding price-list edits, that is the reason,
  // not another user.
  if (editingForbidden_ && texts_.IsOpen(edited_)) {
    ui_.ShowInformation(UiText(ForbiddenEditMessage()));
  } else {
    // Reached when the archive is closed or when the store refuses the edit without the
    // configuration forbidding it.
    ui_.ShowWarning(UiText(InUseWarning()));
  }
  return false;
}

// Validity is checked before existence, so an invalid code always reports the bad-code message.
// Callers treat an empty German text as "no problem".
TextPair CatalogueEditing::NewCodeProblem(std::string_view code) {
  if (!IsValidCode(code)) return BadCodeMessage();
  if (texts_.Exists(code, edited_)) return CodeExistsMessage();
  return {};
}

// The price is converted from the entry's own currency flag to the archive's. The flag is then set
// so the entry states the currency its price is now in.
void CatalogueEditing::ToArchiveCurrency(TText& text) const {
  const bool euro = ArchiveIsEuro();
  text.price = ToCurrency(text.euro, euro, text.price);
  text.euro = euro;
}

// Only the flag is set here; the price is left as given.
bool CatalogueEditing::Save(TText& text) {
  if (!CheckMayChange()) return false;
  text.code = CodeToStorage(text.code);
  text.euro = ArchiveIsEuro();
  return texts_.Write(edited_, text);
}

// An absent code returns false before the permission check, so no message is shown. Confirm
// defaults to "no".
bool CatalogueEditing::Delete(std::string_view code) {
  if (!texts_.Exists(code, edited_)) return false;
  if (!CheckMayChange()) return false;
  if (!ui_.Confirm(UiText(DeleteQuestion()), false)) return false;
  return texts_.Delete(code, edited_);
}

// A refused new code gives a beep and a status-line text, not a dialog. A code that cannot be read
// returns false without any message.
bool CatalogueEditing::MoveOrCopy(std::string_view code, std::string_view newCode, bool copy) {
  if (!CheckMayChange()) return false;
  const TextPair problem = NewCodeProblem(newCode);
  if (!problem.german.empty()) {
    ui_.Beep();
    ui_.SetStatusText(UiText(problem));
    return false;
  }
  auto text = texts_.Read(code, edited_);
  if (!text) return false;
  text->code = CodeToStorage(newCode);
  // Without `copy`, the record numbers from Read stay, so Write replaces the same record under the
  // new code.
  if (copy) {
    text->recordNumber = store::kAppendRecord;
    text->italianRecordNumber = store::kAppendRecord;
  }
  return texts_.Write(edited_, *text);
}

bool CatalogueEditing::Rename(std::string_view code, std::string_view newCode) {
  return MoveOrCopy(code, newCode, false);
}

bool CatalogueEditing::CopyUnderCode(std::string_view code, std::string_view newCode) {
  return MoveOrCopy(code, newCode, true);
}

// Example: with codes {"A"} and A already present, an error is shown and the result is empty. With
// {"A","B"}, A is skipped and B is copied. A failed write stops the loop, and the codes already
// written are still returned.
std::vector<std::string> CatalogueEditing::CopyFrom(TextKind other,
                                                    const std::vector<std::string>& codes) {
  std::vector<std::string> written;
  if (!CheckMayChange()) return written;
  for (const std::string& code : codes) {
    if (texts_.Exists(code, edited_)) {
      if (codes.size() == 1) {
        ui_.ShowError(UiText(TextExistsMessage()));
        break;
      }
      continue;
    }
    auto text = texts_.Read(code, other);
    if (!text) continue;
    text->recordNumber = store::kAppendRecord;
    text->italianRecordNumber = store::kAppendRecord;
    ToArchiveCurrency(*text);
    if (!texts_.Write(edited_, *text)) break;
    // The code recorded is the one read from the other archive.
    written.push_back(text->code);
  }
  return written;
}

}  // namespace valmor::texts
