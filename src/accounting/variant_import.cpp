/*
 * Makes book entries from a variant's positions. It first rejects a date before the book's newest
 * entry and sets the label filter, then reads the variant's listed positions one after the other
 * from the last code read, skipping headings, codes before the start and, as asked, zero
 * quantities and unconfirmed ones. The walk stops at the first code past the end, on an interrupt,
 * or when numbering or writing fails. Written entries are synced once at the end.
 */
#include "accounting/variant_import.h"

#include "accounting/book_messages.h"
#include "accounting/copied_lines.h"
#include "accounting/entry_numbering.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"

namespace valmor::accounting {
namespace {

// The price of the code's first entry in books 1 upward, in the book
// currency; empty when no book has one.
std::optional<double> PriceInBooks(BookContext& context, const std::string& code) {
  // Books are counted from 1; book 0 is never searched.
  const int books = context.books.BookCount(0);
  for (int book = 1; book <= books; ++book) {
    store::TMsbu entry;
    entry.code = code;
    // The first book holding the code wins; its price is converted into the book currency.
    if (context.books.WalkByCode(store::TMsbuDB::WalkFrom::kCode, book, entry, 0))
      return ToCurrency(entry.euro, context.books.Euro(0), entry.price);
  }
  return std::nullopt;
}

}  // namespace

int ImportFromVariant(BookContext& context, const VariantImport& import,
                      const std::function<bool()>& interrupted) {
  const auto last = context.books.LastEntry(context.book, 0);
  // When the book has no entry at all, nothing is made and no message is shown.
  if (!last) return 0;
  if (!last->date.IsNone() && DateToEngine(import.date) < DateToEngine(last->date)) {
    const std::string date = FormatDate(Language::Italian, last->date);
    context.ui.ShowError(UiText("Datum muß nach dem " + date + " liegen",
                                "La data deve essere posteriore al " + date));
    return 0;
  }
  if (!context.massen.SetLabelFilter(0, import.labels)) {
    context.ui.ShowError(UiText(messages::kLabelFilterError));
    return 0;
  }
  // Both bounds are turned into storage keys so that they compare directly with the stored codes
  // read below.
  const std::string from =
      import.fromCode.empty() ? std::string() : estimate::StorageKeyOf(import.fromCode);
  const std::string to =
      import.toCode.empty() ? std::string() : estimate::StorageKeyOf(import.toCode);

  int made = 0;
  // Set by every non-heading position in range, even one skipped afterwards, so "none found" is
  // reported only when the range holds no position at all.
  bool any = false;
  std::string code;
  while (const auto position = context.massen.ReadNextListed(code, import.variant, 0)) {
    code = position->code;
    if (!from.empty() && code < from) continue;
    if (!to.empty() && code > to) break;
    if (IsHeadingCode(code)) continue;
    any = true;
    // Checked once per position in range, before any question or write.
    if (interrupted && interrupted()) break;
    if (import.ignoreZero && position->quantity == 0) continue;
    if (import.confirmEach &&
        !context.ui.Confirm(UiText("Position einfügen?", "Inserire la voce?"), false))
      continue;
    store::TMsbu entry;
    entry.book = context.book;
    entry.code = code;
    entry.date = import.date;
    const auto booked = PriceInBooks(context, code);
    entry.price =
        booked ? *booked : ToCurrency(position->euro, context.books.Euro(0), position->price);
    if (!import.noQuantities) {
      if (const auto copied = PositionLinesForBook(context, code, import.variant, import.labels,
                                                   import.keepLabels)) {
        entry.lines = copied->lines;
        entry.quantity = copied->quantity;
      }
    }
    const auto number = NextEntryNumber(context);
    if (!number) break;
    entry.number = *number;
    entry.recordNumber = store::kAppendRecord;
    if (!context.books.Write(entry, context.ui, false)) break;
    ++made;
  }
  // A failed sync reports 0 entries made.
  if (made > 0 && !context.books.Sync()) made = 0;
  if (!any) {
    context.ui.ShowError(
        UiText("Keine entsprechende Position gefunden.", "Nessuna voce corrispondente"));
    return 0;
  }
  context.ui.ShowInformation(UiText("Import beendet.", "Import completato."));
  return made;
}

}  // namespace valmor::accounting
