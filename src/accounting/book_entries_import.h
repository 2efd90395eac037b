#pragma once
// Entries of another measurement book, of the open project (books slot 0)
// or of a source project (slot 1), appended to the book being edited: each
// gets the next number, the chosen date and the unit price its code already
// has in the project's books. References "[n]" to entries of the source
// book become the values they have there, so that every copied entry keeps
// its quantity.
//
// The run is one unit: the books are backed up before the first write, and
// when it is interrupted or a write fails every file is put back byte for
// byte.
#include <optional>

#include "accounting/book_context.h"
#include "estimate/import_questions.h"
#include "estimate/position_import.h"
#include "foundation/dates.h"

namespace valmor::accounting {

struct BookEntriesImport {
  int sourceSlot = 0;  // 0 another book of the open project, 1 the source project
  int sourceBook = 1;
  int from = 1;                // "Von Messung"
  int to = 0;                  // "Bis Messung"; 0: the source book's last entry
  std::optional<CalendarDate> date;  // "Datum der Messungen"; empty: the target's last date
  bool confirmEach = false;    // "Nur nach Bestätigung kopieren"
};

struct BookImportResult {
  estimate::ImportOutcome outcome = estimate::ImportOutcome::kInvalid;
  int copied = 0;
  int skipped = 0;
};

// The number of the source book's last entry; 0 for a book the slot lacks
// (never creates one).
int SourceBookLastNumber(store::TMsbuDB& books, int book, int slot);

BookImportResult ImportBookEntries(BookContext& context, const BookEntriesImport& import,
                                   estimate::ImportQuestions& questions);

}  // namespace valmor::accounting
