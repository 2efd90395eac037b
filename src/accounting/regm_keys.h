#pragma once
// Changing the key of a list entry (the code of a rental entry, the name of
// a daywork entry) and deleting an entry. Refusals are shown in the status
// bar; the list is left as it was.
#include <string_view>

#include "accounting/regm_context.h"

namespace valmor::accounting {

// Gives the rental entry `oldCode` the code `newCode` (storage form, as the
// code dialog returns it). Refused when the list already holds the new
// code ("Position ist schon vorhanden.") or it is one of the list's own
// records.
bool ChangeRentalCode(RegmContext& context, std::string_view oldCode, std::string_view newCode);

// Gives the daywork entry `oldName` the name `newName` (blanks trimmed).
// Refused when the list already holds it ("Name ist schon vorhanden.") or
// the name is not usable.
bool ChangeDayworkName(RegmContext& context, std::string_view oldName, std::string_view newName);

// Deletes the entry with `key` after "Wollen Sie die Eintragung wirklich
// löschen" (default No) and refreshes the list's total; false when
// declined or failed.
bool DeleteRegmEntry(RegmContext& context, std::string_view key);

}  // namespace valmor::accounting
