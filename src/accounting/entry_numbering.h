#pragma once
// Inserting an entry in the middle of a book ("Position einfügen") and
// deleting entries, with the book renumbered without gaps. The references
// "[n]" of the book's other entries follow the entries they name; a
// reference to a deleted entry becomes the value that entry had, after the
// user agreed. No entry's quantity changes.
#include <optional>
#include <vector>

#include "accounting/book_context.h"

namespace valmor::accounting {

// The number a new entry appended to the book gets: the newest entry's
// number + 1 (1 in an empty book). Empty, after a message, when the book is
// full (9999 is its end marker) or cannot be read.
std::optional<int> NextEntryNumber(BookContext& context);

// Writes `entry` (a new entry, its number that of the entry it goes before)
// after moving that entry and every later one up by one. The references of
// the other entries to the moved ones, and those of the new entry's own
// lines (typed against the numbers shown before the insert), are rewritten.
// False, with nothing changed, when the book is full, a line would grow too
// long, or the store fails.
bool InsertEntry(BookContext& context, store::TMsbu& entry);

// Deletes the entries after "Wollen Sie die gewählten Messungen wirklich
// löschen"; when other entries refer to one of them, asks again (both
// questions default to No). False when the user says no or nothing could be
// changed.
bool DeleteEntries(BookContext& context, const std::vector<int>& numbers);

}  // namespace valmor::accounting
