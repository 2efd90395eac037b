#include "accounting/statement_lists.h"

#include "accounting/statement_amounts.h"

namespace valmor::accounting {

StatementList StatementListOf(store::TRegieDB& lists, int slot, int statement, int list) {
  const std::vector<store::TRegie> entries = lists.Entries(statement, list, slot);
  const bool euro = lists.Euro(slot);
  StatementList result;
  result.statement = statement;
  result.list = list;
  for (const store::TRegie& entry : entries) {
    result.amount += EntryAmount(euro, entry.price, entry.quantity);
  }
  result.amount = ShownAmount(euro, euro, result.amount);
  const store::ListTotal period = store::TRegieDB::TotalOf(entries);
  result.first = period.first;
  result.last = period.last;
  return result;
}

std::vector<StatementList> ListsUpTo(store::TRegieDB& lists, int slot, int upTo) {
  std::vector<StatementList> result;
  if (!lists.IsOpen(slot)) return result;
  for (int statement = 1; statement <= upTo; ++statement) {
    const int count = lists.ListCount(statement, slot);
    for (int list = 1; list <= count; ++list) {
      StatementList one = StatementListOf(lists, slot, statement, list);
      // A list worth nothing ends the statement's lists of this kind.
      if (one.amount == 0) break;
      result.push_back(one);
    }
  }
  return result;
}

CalendarDate LastListDate(store::TRegieDB& lists, int slot, int statement) {
  CalendarDate last;
  if (!lists.IsOpen(slot)) return last;
  const int count = lists.ListCount(statement, slot);
  for (int list = 1; list <= count; ++list) {
    const CalendarDate end = StatementListOf(lists, slot, statement, list).last;
    if (end > last) last = end;
  }
  return last;
}

ListsOfStatement ReadListsOfStatement(store::TRegieDB& lists, int dayworkSlot, int rentalSlot,
                                      int n) {
  ListsOfStatement result;
  result.euro = lists.IsOpen(dayworkSlot) ? lists.Euro(dayworkSlot) : lists.Euro(rentalSlot);
  result.daywork = ListsUpTo(lists, dayworkSlot, n);
  result.rentals = ListsUpTo(lists, rentalSlot, n);
  for (int slot : {dayworkSlot, rentalSlot}) {
    const CalendarDate end = LastListDate(lists, slot, n);
    if (end > result.lastDate) result.lastDate = end;
  }
  return result;
}

}  // namespace valmor::accounting
