#pragma once
// The daywork lists and the lists of rentals and supplies that a progress
// statement adds to the measured works: for each statement 1 to n, its
// lists of a kind in number order up to the first list whose amount is 0.
// A list's amount is the sum of its entries' rounded amounts
// (statement_amounts.h), in the currency of its table.
#include <functional>
#include <vector>

#include "foundation/dates.h"
#include "store/regie_db.h"

namespace valmor::accounting {

struct StatementList {
  int statement = 0;
  int list = 0;
  double amount = 0;  // the table's currency
  CalendarDate first;
  CalendarDate last;
};

// The amount and period of one list, from its entries.
StatementList StatementListOf(store::TRegieDB& lists, int slot, int statement, int list);

// Told of each list that counts, with the entries it was computed from.
using ListEntriesSeen =
    std::function<void(const StatementList& list, const std::vector<store::TRegie>& entries)>;

// The lists of `slot` (daywork or rental) of statements 1 .. upTo; a closed
// slot has none. `seen` (may be empty) is told of each.
std::vector<StatementList> ListsUpTo(store::TRegieDB& lists, int slot, int upTo,
                                     const ListEntriesSeen& seen = {});

// The latest end date of the lists of `statement` in `slot`; none without.
CalendarDate LastListDate(store::TRegieDB& lists, int slot, int statement);

// What the lists of both kinds bring to statement n: the lists of
// statements 1 .. n, their tables' currency, and the latest end date of
// statement n's own lists (none without).
struct ListsOfStatement {
  bool euro = true;
  std::vector<StatementList> daywork;
  std::vector<StatementList> rentals;
  CalendarDate lastDate;
};
// `seen` (may be empty) is told of each daywork list, `rentalSeen` of each
// rental list.
ListsOfStatement ReadListsOfStatement(store::TRegieDB& lists, int dayworkSlot, int rentalSlot,
                                      int n, const ListEntriesSeen& seen = {},
                                      const ListEntriesSeen& rentalSeen = {});

}  // namespace valmor::accounting
