/*
 * Turns rows dragged from a source list into new entries appended to the book. DropAccepted
 * decides whether a drop is taken, and DropDateAccepted checks the chosen date against the newest
 * entry. DropRows then writes one entry per accepted row, numbered by NextEntryNumber. When
 * calculations are copied from variant positions, the label filter of context.massen is set before
 * the loop and cleared after it.
 */
#include "accounting/entry_drop.h"

#include "accounting/book_messages.h"
#include "accounting/copied_lines.h"
#include "accounting/entry_numbering.h"
#include "accounting/entry_price.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"

namespace valmor::accounting {
namespace {

bool AlwaysTaken(DragSource source) {
  return source == DragSource::kNewPrices || source == DragSource::kSafetyCosts;
}

}  // namespace

bool DropAccepted(BookContext& context, DragSource source, const std::vector<DraggedRow>& rows) {
  if (rows.empty()) return false;
  if (AlwaysTaken(source)) return true;
  for (const DraggedRow& row : rows) {
    // One position row is enough to take the whole drop; DropRows later passes over the rows of
    // other kinds.
    if (row.kind == 'P') return true;
  }
  context.ui.SetStatusText(UiText(messages::kOnlyPositions));
  return false;
}

bool DropCanCopyCalculations(DragSource source) {
  return source == DragSource::kVariantPositions || source == DragSource::kBookEntries;
}

bool DropDateAccepted(BookContext& context, const CalendarDate& date) {
  const auto last = context.books.LastEntry(context.book, 0);
  // An undated newest entry sets no limit, and an equal date passes, because only a strictly
  // earlier day is refused.
  if (last && !last->date.IsNone() && DateToEngine(date) < DateToEngine(last->date)) {
    context.ui.ShowError(UiText(messages::kDateOutOfOrder));
    return false;
  }
  return true;
}

std::vector<int> DropRows(BookContext& context, DragSource source,
                          const std::vector<DraggedRow>& rows, const DropOptions& options) {
  std::vector<int> made;
  // withCalculations is ignored for sources that cannot copy, so a safety-cost drop with it set
  // still gets its "=1" line.
  const bool copying = options.withCalculations && DropCanCopyCalculations(source);
  if (copying && source == DragSource::kVariantPositions &&
      !context.massen.SetLabelFilter(0, options.labels)) {
    context.ui.ShowError(UiText(messages::kLabelFilterError));
    return made;
  }
  for (const DraggedRow& row : rows) {
    if (!AlwaysTaken(source) && row.kind != 'P') continue;
    if (!IsValidCode(row.code)) continue;
    const std::string code = estimate::StorageKeyOf(row.code);
    std::optional<double> price;
    if (source == DragSource::kSafetyCosts) {
      // A safety cost row carries its price as shown in display currency, so it is converted to
      // book currency rather than looked up.
      price = ToCurrency(Display().showEuro, context.books.Euro(0), row.shownPrice);
    } else {
      price = EntryPrice(context, code);
    }
    // A row with no price is passed over, for example when the user declined the unused-code
    // question inside EntryPrice.
    if (!price) continue;
    store::TMsbu entry;
    entry.book = context.book;
    entry.code = code;
    entry.date = options.date;
    entry.price = *price;
    entry.euro = context.books.Euro(0);
    if (copying) {
      const auto copied =
          source == DragSource::kVariantPositions
              ? PositionLinesForBook(context, code, options.variant, options.labels, false)
              : EntryLinesForBook(context, row.book, row.number);
      if (copied) {
        entry.lines = copied->lines;
        entry.quantity = copied->quantity;
      }
    } else if (source == DragSource::kSafetyCosts) {
      entry.lines = {"=1"};
      entry.quantity = 1;
    }
    const auto number = NextEntryNumber(context);
    // The number is fetched per row because each written entry becomes the newest; a full book
    // stops the drop and keeps the entries already written.
    if (!number) break;
    entry.number = *number;
    entry.recordNumber = store::kAppendRecord;
    if (!context.books.Write(entry, context.ui, false)) break;
    made.push_back(entry.number);
  }
  // The positions slot's filter is shared with the editors: off again.
  if (copying && source == DragSource::kVariantPositions) context.massen.SetLabelFilter(0, "");
  // A failed sync returns no numbers, even for entries whose Write reported success.
  if (!made.empty() && !context.books.Sync()) made.clear();
  return made;
}

}  // namespace valmor::accounting
