#include "accounting/entry_numbering.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "accounting/book_messages.h"
#include "accounting/entry_references.h"

namespace valmor::accounting {
namespace {

// Every entry of the book with all its lines, in number order.
std::vector<store::TMsbu> ReadBook(BookContext& context, int last) {
  std::vector<store::TMsbu> entries;
  entries.reserve(static_cast<size_t>(std::max(0, last)));
  for (int number = 1; number <= last; ++number) {
    store::TMsbu entry;
    if (context.books.ReadEntry(context.book, number, true, entry))
      entries.push_back(std::move(entry));
  }
  return entries;
}

bool RefersToAny(const store::TMsbu& entry, const std::set<int>& numbers) {
  for (const std::string& line : entry.lines) {
    for (int n : ReferencedEntries(line)) {
      if (numbers.count(n) != 0) return true;
    }
  }
  return false;
}

// Rewrites the lines; false (with a message) when one would grow too long.
bool Rewrite(BookContext& context, store::TMsbu& entry, const EntryRenumbering& renumbering,
             bool& changed) {
  changed = false;
  for (std::string& line : entry.lines) {
    auto rewritten = RenumberReferencesInLine(line, renumbering);
    if (!rewritten) {
      context.ui.ShowError(UiText(messages::ReferenceTooLongMessage(entry.number)));
      return false;
    }
    if (*rewritten != line) {
      line = std::move(*rewritten);
      changed = true;
    }
  }
  return true;
}

// The entries whose lines changed, written again once the numbers have
// moved: the value stored behind each formula line is then that of the
// entries the line names now.
bool WriteAgain(BookContext& context, const std::vector<int>& numbers) {
  bool ok = true;
  for (int number : numbers) {
    store::TMsbu entry;
    ok = context.books.ReadEntry(context.book, number, true, entry) &&
         context.books.Write(entry, context.ui, false) && ok;
  }
  return context.books.Sync() && ok;
}

// After the store refused to move the entries (it checks every one before
// the first moves), the rewritten entries get their lines back.
void WriteBack(BookContext& context, const std::vector<store::TMsbu>& originals) {
  for (store::TMsbu entry : originals) context.books.Write(entry, context.ui, false);
  context.books.Sync();
}

// The entries whose lines a renumbering rewrote, and their lines before.
struct Rewrites {
  std::vector<store::TMsbu> changed;
  std::vector<store::TMsbu> originals;
};

// Rewrites the references of the entries, leaving out the `skipped`
// numbers; nothing (with a message) when a line would grow too long.
std::optional<Rewrites> RewriteEntries(BookContext& context, std::vector<store::TMsbu> entries,
                                       const EntryRenumbering& renumbering,
                                       const std::set<int>& skipped = {}) {
  Rewrites rewrites;
  for (store::TMsbu& entry : entries) {
    if (skipped.count(entry.number) != 0) continue;
    const store::TMsbu original = entry;
    bool rewritten = false;
    if (!Rewrite(context, entry, renumbering, rewritten)) return std::nullopt;
    if (!rewritten) continue;
    rewrites.originals.push_back(original);
    rewrites.changed.push_back(std::move(entry));
  }
  return rewrites;
}

// Writes the rewritten entries; when one fails, all get their lines back.
bool WriteRewrites(BookContext& context, Rewrites& rewrites) {
  for (store::TMsbu& entry : rewrites.changed) {
    if (!context.books.Write(entry, context.ui, false)) {
      WriteBack(context, rewrites.originals);
      return false;
    }
  }
  return true;
}

// WriteAgain for the rewritten entries at their new numbers.
bool WriteAgain(BookContext& context, const Rewrites& rewrites,
                const EntryRenumbering& renumbering) {
  std::vector<int> again;
  for (const store::TMsbu& entry : rewrites.changed) {
    again.push_back(renumbering.moved(entry.number));
  }
  return WriteAgain(context, again);
}

std::string NumberList(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

}  // namespace

std::optional<int> NextEntryNumber(BookContext& context) {
  const auto last = context.books.LastEntry(context.book, 0);
  if (!last) return std::nullopt;
  if (last->number + 1 >= store::kEndMarkerNumber) {
    context.ui.ShowError(UiText(messages::BookFullMessage(last->number)));
    return std::nullopt;
  }
  return last->number + 1;
}

bool InsertEntry(BookContext& context, store::TMsbu& entry) {
  const auto last = context.books.LastEntry(context.book, 0);
  if (!last) return false;
  if (last->number + 1 >= store::kEndMarkerNumber) {
    context.ui.ShowError(UiText(messages::BookFullMessage(last->number)));
    return false;
  }
  const int at = entry.number;
  if (at < 1 || at > last->number + 1) return false;
  EntryRenumbering renumbering;
  renumbering.moved = [at](int n) { return n >= at ? n + 1 : n; };

  // Every rewrite is made and checked before anything is written.
  std::optional<Rewrites> rewrites =
      RewriteEntries(context, ReadBook(context, last->number), renumbering);
  if (!rewrites) return false;
  store::TMsbu inserted = entry;
  bool ownChanged = false;
  if (!Rewrite(context, inserted, renumbering, ownChanged)) return false;

  if (!WriteRewrites(context, *rewrites)) return false;
  inserted.book = context.book;
  if (!context.books.Insert(inserted, context.ui)) {
    WriteBack(context, rewrites->originals);
    return false;
  }
  entry = inserted;
  return WriteAgain(context, *rewrites, renumbering);
}

bool DeleteEntries(BookContext& context, const std::vector<int>& numbers) {
  if (numbers.empty()) {
    context.ui.Beep();
    return false;
  }
  if (!context.ui.Confirm(UiText(messages::kConfirmDelete), true)) return false;
  const auto last = context.books.LastEntry(context.book, 0);
  if (!last) return false;
  const std::set<int> doomed(numbers.begin(), numbers.end());

  std::vector<store::TMsbu> entries = ReadBook(context, last->number);
  // A number that names no entry changes nothing, before anything is written.
  for (int number : doomed) {
    if (std::none_of(entries.begin(), entries.end(),
                     [number](const store::TMsbu& e) { return e.number == number; }))
      return false;
  }
  EntryRenumbering renumbering;
  std::vector<int> newNumbers(static_cast<size_t>(last->number) + 1, 0);
  int next = 1;
  for (const store::TMsbu& entry : entries) {
    if (doomed.count(entry.number) != 0) {
      renumbering.frozen[entry.number] = entry.quantity;
    } else if (entry.number >= 1 && entry.number <= last->number) {
      newNumbers[static_cast<size_t>(entry.number)] = next++;
    }
  }
  const int gone = last->number + 1 - next;
  renumbering.moved = [newNumbers, last = last->number, gone](int n) {
    if (n >= 1 && n <= last && newNumbers[static_cast<size_t>(n)] > 0)
      return newNumbers[static_cast<size_t>(n)];
    // A reference to no entry keeps naming none.
    return n > last ? n - gone : n;
  };

  std::vector<int> referring;
  for (const store::TMsbu& entry : entries) {
    if (doomed.count(entry.number) == 0 && RefersToAny(entry, doomed))
      referring.push_back(entry.number);
  }
  if (!referring.empty()) {
    std::vector<int> referred;
    for (const store::TMsbu& entry : entries) {
      if (doomed.count(entry.number) == 0) continue;
      const std::set<int> one{entry.number};
      for (const store::TMsbu& other : entries) {
        if (doomed.count(other.number) == 0 && RefersToAny(other, one)) {
          referred.push_back(entry.number);
          break;
        }
      }
    }
    if (!context.ui.Confirm(
            UiText(messages::ReferencedEntriesMessage(NumberList(referred), NumberList(referring))),
            true))
      return false;
  }

  std::optional<Rewrites> rewrites =
      RewriteEntries(context, std::move(entries), renumbering, doomed);
  if (!rewrites || !WriteRewrites(context, *rewrites)) return false;
  if (!context.books.DeleteEntries(numbers, context.book, 0)) {
    WriteBack(context, rewrites->originals);
    return false;
  }
  return WriteAgain(context, *rewrites, renumbering);
}

}  // namespace valmor::accounting
