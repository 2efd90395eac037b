/*
 * Checks and saves what the entry page edited. CheckEntryCode validates a typed code and finds its
 * price. The bounds functions give the date range an entry may take between its neighbours, which
 * CheckEntryDate enforces. SaveEntry evaluates the lines against the book's quantities, builds the
 * stored entry, and either inserts it through InsertEntry, which renumbers later entries, or
 * writes it in place. Failures beep and set status text, or show an error box.
 */
#include "accounting/entry_saving.h"

#include "accounting/book_entry_quantities.h"
#include "accounting/book_messages.h"
#include "accounting/entry_numbering.h"
#include "accounting/entry_price.h"
#include "estimate/calculation_lines.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"

namespace valmor::accounting {
namespace {

void StatusMessage(BookContext& context, const TextPair& message) {
  context.ui.Beep();
  context.ui.SetStatusText(UiText(message));
}

// The date of an entry of the book, or no date when there is none.
CalendarDate EntryDate(BookContext& context, int number) {
  store::TMsbu entry;
  // A number below 1 yields no date, so the first entry has no lower bound.
  if (number < 1 || !context.books.ReadEntry(context.book, number, true, entry)) return {};
  return entry.date;
}

int LastNumber(BookContext& context) {
  const auto last = context.books.LastEntry(context.book, 0);
  // 0 when the book is empty or cannot be read.
  return last ? last->number : 0;
}

}  // namespace

CodeCheck CheckEntryCode(BookContext& context, std::string_view typedCode) {
  CodeCheck check;
  if (!IsValidCode(typedCode)) {
    StatusMessage(context, messages::kCodeNotCorrect);
    return check;
  }
  check.storageCode = estimate::StorageKeyOf(typedCode);
  // The price is looked up under the storage form of the code, the form the stored entries use.
  const auto price = EntryPrice(context, check.storageCode);
  if (!price) {
    StatusMessage(context, messages::kCodeNotFound);
    return check;
  }
  check.price = *price;
  check.ok = true;
  return check;
}

DateBounds AppendedEntryBounds(BookContext& context, const CalendarDate& today) {
  const auto last = context.books.LastEntry(context.book, 0);
  // An appended entry may be neither before the newest entry's date nor after today.
  return {last ? last->date : CalendarDate{}, today};
}

DateBounds ExistingEntryBounds(BookContext& context, int number, const CalendarDate& today) {
  // A number at or beyond the last counts as newest. With entries 1 to 5, entry 3 lies between the
  // dates of 2 and 4, and entry 5 between the date of 4 and today.
  const bool newest = number >= LastNumber(context);
  return {EntryDate(context, number - 1), newest ? today : EntryDate(context, number + 1)};
}

DateBounds InsertedEntryBounds(BookContext& context, int number, const CalendarDate& today) {
  // An insert at n goes before the current entry n, so with entries 1 to 5, inserting at 3 must
  // fall between the dates of 2 and 3; beyond 5 it is an append.
  if (number > LastNumber(context)) return AppendedEntryBounds(context, today);
  return {EntryDate(context, number - 1), EntryDate(context, number)};
}

bool WithinBounds(const CalendarDate& date, const DateBounds& bounds) {
  const long day = DateToEngine(date);
  // Both bounds are inclusive, and a bound without a date sets no limit.
  if (!bounds.lower.IsNone() && day < DateToEngine(bounds.lower)) return false;
  if (!bounds.upper.IsNone() && day > DateToEngine(bounds.upper)) return false;
  return true;
}

bool CheckEntryDate(BookContext& context, const CalendarDate& date, const DateBounds& bounds) {
  if (WithinBounds(date, bounds)) return true;
  StatusMessage(context, messages::kDateOutOfOrder);
  return false;
}

std::string DraftOwnCode(const EntryDraft& draft) {
  // An inserted entry has no number of its own yet, so its own code is empty.
  return draft.inserting ? std::string() : std::to_string(draft.number);
}

EntrySaveResult SaveEntry(BookContext& context, const EntryDraft& draft) {
  EntrySaveResult result;
  if (estimate::TrimmedLine(draft.code).empty()) {
    StatusMessage(context, messages::kCodeMissing);
    return result;
  }
  if (!IsValidCode(draft.code)) {
    StatusMessage(context, messages::kCodeNotCorrect);
    return result;
  }
  BookEntryQuantities quantities(context.books, context.book);
  const estimate::CalculationResult calculation =
      estimate::EvaluateCalculation(draft.lines, DraftOwnCode(draft), &quantities);
  if (!calculation.ok) {
    context.ui.ShowError(UiText(messages::kFormulaError));
    // The failing line is handed back so that the caller can point at it.
    result.failingLine = calculation.failingLine;
    return result;
  }
  store::TMsbu& entry = result.entry;
  entry.book = context.book;
  entry.number = draft.number;
  entry.code = estimate::StorageKeyOf(draft.code);
  entry.date = draft.date;
  entry.price = draft.price;
  entry.euro = context.books.Euro(0);
  entry.quantity = calculation.quantity;
  entry.lines = draft.lines;
  // Only trailing blank lines are dropped; blank lines between others stay.
  while (!entry.lines.empty() && estimate::TrimmedLine(entry.lines.back()).empty())
    entry.lines.pop_back();
  // An insert gets kAppendRecord because InsertEntry stores it as a new record.
  entry.recordNumber = draft.inserting ? store::kAppendRecord : draft.recordNumber;
  if (draft.inserting) {
    result.saved = InsertEntry(context, entry);
  } else {
    // Only a new appended entry can hit the end marker; the message names number - 1, the newest
    // entry of the full book.
    if (draft.recordNumber == store::kAppendRecord && draft.number >= store::kEndMarkerNumber) {
      context.ui.ShowError(UiText(messages::BookFullMessage(draft.number - 1)));
      return result;
    }
    result.saved = context.books.Write(entry, context.ui);
  }
  return result;
}

}  // namespace valmor::accounting
