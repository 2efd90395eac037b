#pragma once
// The entry page of a measurement book without its window: checking the
// code and the date when their fields are left, and saving an entry.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/book_context.h"
#include "foundation/dates.h"

namespace valmor::accounting {

// --- Leaving the code field
struct CodeCheck {
  bool ok = false;
  std::string storageCode;
  double price = 0;  // EntryPrice, in the book currency
};
// A code failing IsValidCode gives "Kode ist nicht korrekt"; a code whose
// price cannot be found (or that the user declined) "Kode ist nicht
// vorhanden im Projekt oder einer Preisliste."; both as status text after
// a beep.
CodeCheck CheckEntryCode(BookContext& context, std::string_view typedCode);

// --- Leaving the date field
// Dates an entry may have: from `lower` to `upper`, both included; a bound
// that is no date does not limit.
struct DateBounds {
  CalendarDate lower;
  CalendarDate upper;
};
// A new entry appended to the book: from the newest entry's date to today.
DateBounds AppendedEntryBounds(BookContext& context, const CalendarDate& today);
// An existing entry: from the date of the entry before it to that of the
// entry after it, or today for the newest.
DateBounds ExistingEntryBounds(BookContext& context, int number, const CalendarDate& today);
// A new entry inserted before entry `number`: between the dates of its two
// neighbours, entry number - 1 and the entry `number` that moves up.
DateBounds InsertedEntryBounds(BookContext& context, int number, const CalendarDate& today);
bool WithinBounds(const CalendarDate& date, const DateBounds& bounds);
// "Datum außer der Reihe" as status text after a beep when the date lies
// outside; the entry may still be saved. True when inside.
bool CheckEntryDate(BookContext& context, const CalendarDate& date, const DateBounds& bounds);

// --- Saving
struct EntryDraft {
  int number = 0;
  // "Position einfügen": the entry goes before the entry with `number`,
  // which moves up with every later one.
  bool inserting = false;
  std::string code;  // as typed
  CalendarDate date;
  double price = 0;  // in the book currency
  std::vector<std::string> lines;
  long recordNumber = store::kAppendRecord;  // of an entry that exists
};

// The own code the lines of a draft are evaluated with, so that an entry
// cannot refer to itself. An entry being inserted has none yet: its
// references name the entries by the numbers shown before the insert.
std::string DraftOwnCode(const EntryDraft& draft);

struct EntrySaveResult {
  bool saved = false;
  int failingLine = -1;  // the first "=" line that cannot be evaluated
  store::TMsbu entry;    // as written
};
// Saves the draft: an empty code gives "Kode muss eingegeben werden" (status
// text), an invalid one "Kode ist nicht korrekt"; every "=" line is
// evaluated ("Fehler in Formel" and nothing written when one fails) and the
// sum is the quantity; then the entry is written, or inserted with the book
// renumbered (entry_numbering.h).
EntrySaveResult SaveEntry(BookContext& context, const EntryDraft& draft);

}  // namespace valmor::accounting
