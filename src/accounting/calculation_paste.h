#pragma once
// "Berechnungen kopieren" and "Berechnungen einfügen" of the book list: the
// lines of one entry to the clipboard, and clipboard lines appended to
// every selected entry. The clipboard format is that of the quantity
// calculation page (estimate/clipboard_lines.h), read by the same parser.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/book_context.h"
#include "foundation/bilingual.h"

namespace valmor::accounting {

// The clipboard text of the single selected entry; "Eine einzelne Position
// wählen" (warning) unless exactly one entry is selected.
std::optional<std::string> CopyCalculations(BookContext& context, const std::vector<int>& selected,
                                            Language language);

// Whether the clipboard text holds calculation lines ("Berechnungen
// einfügen" is enabled then).
bool ClipboardHoldsCalculations(std::string_view clipboardText);

// Appends the clipboard's lines to each selected entry and writes it with
// the quantity of all its lines. An empty clipboard gives "Keine
// Berechnungen zum Einfügen"; an entry for which an appended formula line
// cannot be evaluated gives "Fehler in Formel" and stays as it was.
// Returns the entries written.
std::vector<int> PasteCalculations(BookContext& context, const std::vector<int>& selected,
                                   std::string_view clipboardText, Language language);

}  // namespace valmor::accounting
