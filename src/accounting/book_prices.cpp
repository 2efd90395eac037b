/*
 * Works on the price of one code across all books of slot 0. EntriesOfCode collects a code's
 * entries by walking a book in code order; the price dialog, the price write and the price check
 * all build on it. PriceChangeFor lists the variant positions and the book entries that use a
 * code. ApplyCodePrice writes one euro price into each of those entries. CheckPrices reports
 * entries whose price differs from that of another entry of their code, and SetDateOfAllEntries
 * rewrites the date of every entry of the context's book. Every write path ends with Sync, whose
 * result is part of the return value.
 */
#include "accounting/book_prices.h"

#include <map>

#include "accounting/book_messages.h"
#include "foundation/formatting.h"

namespace valmor::accounting {
namespace {

// Every entry of `code` in `book`, in the order of the code walk.
std::vector<store::TMsbu> EntriesOfCode(store::TMsbuDB& books, std::string_view code, int book) {
  std::vector<store::TMsbu> entries;
  store::TMsbu entry;
  entry.code = std::string(code);
  // `entry` is both the search key and the cursor: kCode starts the walk at `code`, and kNextAfter
  // continues from the entry just read.
  bool found = books.WalkByCode(store::TMsbuDB::WalkFrom::kCode, book, entry, 0);
  // The walk stops at the first entry of another code, or when no entry is left, so an absent code
  // gives an empty vector.
  while (found && entry.code == code) {
    entries.push_back(entry);
    found = books.WalkByCode(store::TMsbuDB::WalkFrom::kNextAfter, book, entry, 0);
  }
  return entries;
}

}  // namespace

PriceChangeView PriceChangeFor(BookContext& context, int number) {
  PriceChangeView view;
  store::TMsbu entry;
  if (!context.books.ReadEntry(context.book, number, true, entry)) return view;
  view.code = entry.code;
  // Converted from the entry's own currency to euro.
  view.euroPrice = ToCurrency(entry.euro, true, entry.price);
  // Variants 0 to the highest are tried in turn; only those whose position has the code add a use,
  // before any book entry.
  const int highest = context.massen.HighestVariant(0);
  for (int variant = 0; variant <= highest; ++variant) {
    if (const auto position =
            context.massen.Read(entry.code, variant, 0, store::MassenRead::kAllLines)) {
      view.uses.push_back({true, variant, 0, 0, ToCurrency(position->euro, true, position->price),
                           "Variante " + std::to_string(variant)});
    }
  }
  // Counts the entries of the code across all books, the edited entry included.
  int entries = 0;
  const int books = context.books.BookCount(0);
  for (int book = 1; book <= books; ++book) {
    for (const store::TMsbu& use : EntriesOfCode(context.books, entry.code, book)) {
      ++entries;
      view.uses.push_back({false, 0, book, use.number, ToCurrency(use.euro, true, use.price),
                           UiText("Maßbuch ", "Libretto ") + std::to_string(book) + " Reg. " +
                               std::to_string(use.number)});
    }
  }
  // With 0 or 1 entries the "nur einmal" text is chosen, with 2 or more the "mehreren Messungen"
  // text.
  view.message = UiText(entries > 1 ? messages::kPriceManyUses : messages::kPriceOneUse);
  return view;
}

bool ApplyCodePrice(BookContext& context, std::string_view code, double euroPrice) {
  if (!context.ui.Confirm(UiText(messages::kConfirmPriceChange), true)) return false;
  const int books = context.books.BookCount(0);
  bool ok = true;
  for (int book = 1; book <= books; ++book) {
    // The walk gives a copy, which is read again in full, because the write stores whatever lines
    // the entry holds.
    for (store::TMsbu entry : EntriesOfCode(context.books, code, book)) {
      // Read with every line, so that the write keeps them all.
      if (!context.books.ReadEntry(book, entry.number, true, entry)) {
        ok = false;
        continue;
      }
      // The euro price goes back into the entry's currency, so entries kept in another currency
      // get the same value there.
      entry.price = ToCurrency(true, entry.euro, euroPrice);
      // The write comes before `&& ok`, so a failure earlier does not stop the later entries from
      // being written.
      ok = context.books.Write(entry, context.ui, false) && ok;
    }
  }
  // Sync runs even after failed writes; the result is false if Sync or any write failed.
  return context.books.Sync() && ok;
}

std::vector<std::pair<int, int>> CheckPrices(
    BookContext& context, const std::function<void(int book, int number)>& changePrice) {
  std::vector<std::pair<int, int>> differing;
  const int books = context.books.BookCount(0);
  // The stored prices of a code in every book, read once per code and again
  // after the user may have changed them.
  std::map<std::string, std::vector<double>, std::less<>> pricesOf;
  // Reads each code's prices in every book only the first time the code is met; the reference
  // stays valid until that code is erased from the map.
  auto prices = [&](const std::string& code) -> const std::vector<double>& {
    auto found = pricesOf.find(code);
    if (found == pricesOf.end()) {
      std::vector<double> all;
      for (int book = 1; book <= books; ++book) {
        for (const store::TMsbu& e : EntriesOfCode(context.books, code, book))
          all.push_back(e.price);
      }
      found = pricesOf.emplace(code, std::move(all)).first;
    }
    return found->second;
  };
  for (int book = 1; book <= books; ++book) {
    const auto last = context.books.LastEntry(book, 0);
    const int count = last ? last->number : 0;
    for (int number = 1; number <= count; ++number) {
      store::TMsbu entry;
      if (!context.books.ReadEntry(book, number, true, entry)) continue;
      bool differs = false;
      // The entry is compared with all prices of its code, its own included. For prices 10, 10 and
      // 12 every one of the three entries differs from some other, so all three are reported
      // unless the user changes them on the way.
      for (double price : prices(entry.code)) differs = differs || price != entry.price;
      if (!differs) continue;
      differing.emplace_back(book, number);
      if (changePrice) changePrice(book, number);
      // The cached prices are dropped, so the next entry of this code sees the prices as they are
      // after `changePrice`.
      pricesOf.erase(entry.code);
      // No is the default; ending early still shows "Kontrolle beendet." and returns the entries
      // found so far.
      if (!context.ui.Confirm(UiText(messages::kContinueCheck), false)) {
        context.ui.ShowInformation(UiText(messages::kCheckDone));
        return differing;
      }
    }
  }
  context.ui.ShowInformation(UiText(messages::kCheckDone));
  return differing;
}

bool SetDateOfAllEntries(BookContext& context, const CalendarDate& date) {
  // A date that is none returns false with nothing written.
  if (date.IsNone()) return false;
  const auto last = context.books.LastEntry(context.book, 0);
  if (!last) return false;
  bool ok = true;
  for (int number = 1; number <= last->number; ++number) {
    store::TMsbu entry;
    // An entry that cannot be read is skipped and does not count as a failure.
    if (!context.books.ReadEntry(context.book, number, true, entry)) continue;
    entry.date = date;
    ok = context.books.Write(entry, context.ui, false) && ok;
  }
  return context.books.Sync() && ok;
}

}  // namespace valmor::accounting
