/*
 * Derives the amounts and periods of daywork and rental lists from the list table. ListFromEntries
 * sums the rounded entry amounts in the table's currency. ListsUpTo walks statements 1 to upTo and
 * stops each statement at its first zero list, while LastListDate scans the lists of a single
 * statement. ReadListsOfStatement combines both kinds for statement n.
 */
#include "accounting/statement_lists.h"

#include "accounting/statement_amounts.h"

namespace valmor::accounting {

namespace {

StatementList ListFromEntries(const std::vector<store::TRegie>& entries, bool euro, int statement,
                              int list) {
  StatementList result;
  result.statement = statement;
  result.list = list;
  for (const store::TRegie& entry : entries) {
    result.amount += EntryAmount(euro, entry.price, entry.quantity);
  }
  // The sum of rounded amounts is rounded again in the same currency, so no binary residue
  // remains.
  result.amount = ShownAmount(euro, euro, result.amount);
  const store::ListTotal period = store::TRegieDB::TotalOf(entries);
  result.first = period.first;
  result.last = period.last;
  return result;
}

}  // namespace

StatementList StatementListOf(store::TRegieDB& lists, int slot, int statement, int list) {
  return ListFromEntries(lists.Entries(statement, list, slot), lists.Euro(slot), statement, list);
}

std::vector<StatementList> ListsUpTo(store::TRegieDB& lists, int slot, int upTo,
                                     const ListEntriesSeen& seen) {
  std::vector<StatementList> result;
  if (!lists.IsOpen(slot)) return result;
  const bool euro = lists.Euro(slot);
  for (int statement = 1; statement <= upTo; ++statement) {
    const int count = lists.ListCount(statement, slot);
    for (int list = 1; list <= count; ++list) {
      const std::vector<store::TRegie> entries = lists.Entries(statement, list, slot);
      // The zero check below breaks only the inner loop, so the next statement's lists are still
      // read; for example, lists worth 120, 0 and 80 yield list 1 alone.
      StatementList one = ListFromEntries(entries, euro, statement, list);
      // A list worth nothing ends the statement's lists of this kind.
      if (one.amount == 0) break;
      // Called after the zero check, so the observer hears only of lists that count.
      if (seen) seen(one, entries);
      result.push_back(one);
    }
  }
  return result;
}

CalendarDate LastListDate(store::TRegieDB& lists, int slot, int statement) {
  CalendarDate last;
  if (!lists.IsOpen(slot)) return last;
  const int count = lists.ListCount(statement, slot);
  // Unlike ListsUpTo, this does not stop at a zero list: every list up to ListCount contributes
  // its end date.
  for (int list = 1; list <= count; ++list) {
    const CalendarDate end = StatementListOf(lists, slot, statement, list).last;
    if (end > last) last = end;
  }
  return last;
}

ListsOfStatement ReadListsOfStatement(store::TRegieDB& lists, int dayworkSlot, int rentalSlot,
                                      int n, const ListEntriesSeen& seen,
                                      const ListEntriesSeen& rentalSeen) {
  ListsOfStatement result;
  // The currency comes from the daywork table when it is open, otherwise from the rental slot.
  result.euro = lists.IsOpen(dayworkSlot) ? lists.Euro(dayworkSlot) : lists.Euro(rentalSlot);
  result.daywork = ListsUpTo(lists, dayworkSlot, n, seen);
  result.rentals = ListsUpTo(lists, rentalSlot, n, rentalSeen);
  for (int slot : {dayworkSlot, rentalSlot}) {
    const CalendarDate end = LastListDate(lists, slot, n);
    if (end > result.lastDate) result.lastDate = end;
  }
  return result;
}

}  // namespace valmor::accounting
