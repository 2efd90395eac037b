/*
 * Renames or deletes an entry of the current daywork or rental list, turning every refusal into a
 * beep and a status-bar message. Each rename trims the new key and returns false silently when it
 * is empty or unchanged. It then checks the key against reserved keys and the keys already in the
 * list, and only then calls Rewrite, which reads the entry under its old key and writes it back
 * changed. Deletion asks first and recomputes the list total afterwards.
 */
#include "accounting/regm_keys.h"

#include <string>

#include "accounting/regm_entry.h"
#include "accounting/regm_messages.h"

namespace valmor::accounting {
namespace {

namespace msg = regm_messages;

// Every refusal both beeps and shows the bilingual message; it returns nothing, so each caller
// returns false itself.
void Refuse(RegmContext& context, const TextPair& message) {
  context.ui.Beep();
  context.ui.SetStatusText(UiText(message));
}

// Only spaces are stripped, from both ends, so "  AB " becomes "AB" while tabs stay in place.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// Writes the entry `oldKey` back into its record with `apply` done to it.
template <typename Apply>
bool Rewrite(RegmContext& context, std::string_view oldKey, Apply apply) {
  store::TRegie entry;
  if (!context.lists.ReadEntry(oldKey, context.statement, context.list, entry, context.Slot())) {
    Refuse(context, msg::kWriteFailed);
    return false;
  }
  apply(entry);
  if (!context.lists.Write(entry, context.Slot())) {
    Refuse(context, msg::kWriteFailed);
    return false;
  }
  return true;
}

}  // namespace

bool ChangeRentalCode(RegmContext& context, std::string_view oldCode, std::string_view newCode) {
  const std::string code = Trimmed(newCode);
  // Both sides are trimmed before comparing, so renaming " 12 " to "12" counts as unchanged and
  // returns false with no message.
  if (code.empty() || code == Trimmed(oldCode)) return false;
  if (code == "DESCR" || code == "TOTALE") {
    Refuse(context, msg::kCodeReserved);
    return false;
  }
  if (context.lists.Exists(code, context.statement, context.list, context.Slot())) {
    Refuse(context, msg::kPositionTaken);
    return false;
  }
  return Rewrite(context, oldCode, [&code](store::TRegie& entry) { entry.code = code; });
}

bool ChangeDayworkName(RegmContext& context, std::string_view oldName, std::string_view newName) {
  const std::string name = Trimmed(newName);
  if (name.empty() || name == Trimmed(oldName)) return false;
  if (!IsUsableDayworkName(name)) {
    Refuse(context, msg::kNameReserved);
    return false;
  }
  if (context.lists.Exists(name, context.statement, context.list, context.Slot())) {
    Refuse(context, msg::kRenamedNameTaken);
    return false;
  }
  return Rewrite(context, oldName, [&name](store::TRegie& entry) { entry.name = name; });
}

bool DeleteRegmEntry(RegmContext& context, std::string_view key) {
  if (!context.ui.Confirm(UiText(msg::kConfirmDelete), true)) return false;
  if (!context.lists.DeleteEntry(key, context.statement, context.list, context.Slot())) {
    Refuse(context, msg::kDeleteFailed);
    return false;
  }
  context.lists.ComputeTotal(context.statement, context.list, context.Slot());
  return true;
}

}  // namespace valmor::accounting
