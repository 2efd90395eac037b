/*
 * Copies the calculation lines of one book entry out as clipboard text, and appends parsed
 * clipboard lines to the selected entries. Copying reads the single selected entry and passes its
 * lines to the estimate clipboard formatter. Pasting parses the clipboard once. For each entry it
 * evaluates only the pasted lines against the book's entry quantities, adds their quantity to the
 * entry's, and writes the entry. One Sync of the books follows all the writes.
 */
#include "accounting/calculation_paste.h"

#include "accounting/book_entry_quantities.h"
#include "accounting/book_messages.h"
#include "estimate/calculation_lines.h"
#include "estimate/clipboard_lines.h"
#include "foundation/rounding.h"

namespace valmor::accounting {

std::optional<std::string> CopyCalculations(BookContext& context, const std::vector<int>& selected,
                                            Language language) {
  if (selected.size() != 1) {
    context.ui.ShowWarning(UiText(messages::kOneEntryOnly));
    return std::nullopt;
  }
  store::TMsbu entry;
  if (!context.books.ReadEntry(context.book, selected.front(), true, entry)) {
    context.ui.ShowWarning(UiText(messages::kNoPosition));
    return std::nullopt;
  }
  return estimate::CalculationClipboardText(entry.lines, language);
}

bool ClipboardHoldsCalculations(std::string_view clipboardText) {
  // The clipboard is always parsed as German here; only whether any line results matters.
  return !estimate::ParseCalculationClipboard(clipboardText, Language::German).lines.empty();
}

std::vector<int> PasteCalculations(BookContext& context, const std::vector<int>& selected,
                                   std::string_view clipboardText, Language language) {
  std::vector<int> written;
  const estimate::PastedLines pasted = estimate::ParseCalculationClipboard(clipboardText, language);
  if (pasted.lines.empty()) {
    context.ui.ShowError(UiText(messages::kNoCalculations));
    return written;
  }
  for (const std::string& message : pasted.messages) context.ui.ShowError(message);
  BookEntryQuantities quantities(context.books, context.book);
  for (int number : selected) {
    store::TMsbu entry;
    // An entry that cannot be read is skipped without a message.
    if (!context.books.ReadEntry(context.book, number, true, entry)) continue;
    // Only the appended lines are judged: a line the entry holds already
    // keeps counting as it did.
    const estimate::CalculationResult appended =
        estimate::EvaluateCalculation(pasted.lines, std::to_string(number), &quantities);
    if (!appended.ok) {
      context.ui.ShowError(UiText(messages::kFormulaError));
      continue;
    }
    entry.lines.insert(entry.lines.end(), pasted.lines.begin(), pasted.lines.end());
    // The pasted quantity is added to the stored one and rounded, not recomputed from all lines,
    // so lines the entry already held keep their earlier contribution.
    entry.quantity = Round2(entry.quantity + appended.quantity);
    if (context.books.Write(entry, context.ui, false)) written.push_back(number);
  }
  // A failed Sync empties the result, so the caller treats no entry as written even when every
  // single Write succeeded.
  if (!written.empty() && !context.books.Sync()) written.clear();
  return written;
}

}  // namespace valmor::accounting
