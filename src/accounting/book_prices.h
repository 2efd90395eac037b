#pragma once
// Prices of a code across the books: the price change of one code
// (ChangeCodePrice, "Preis ändern") and the price check over all books.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/book_context.h"

namespace valmor::accounting {

// One use of a code the price change dialog lists; prices in euro.
struct PriceUse {
  bool variant = false;  // a position of a variant, else a book entry
  int variantNumber = 0;
  int book = 0;
  int number = 0;
  double euroPrice = 0;
  // "Variante 2", "Maßbuch 1 Reg. 4" / "Libretto 1 Reg. 4".
  std::string label;
};

struct PriceChangeView {
  std::string code;            // storage form
  double euroPrice = 0;        // the entry's price in euro, the field's start value
  std::vector<PriceUse> uses;  // the variants first, then the entries book by book
  // "Die Position wird in mehreren Messungen ..." when the code has more
  // than one entry in the books, else "... nur einmal ...".
  std::string message;
};

// What the dialog shows for entry `number` of the context's book; empty
// code when there is no such entry.
PriceChangeView PriceChangeFor(BookContext& context, int number);

// After "Bestätigen Sie die Preisänderung in allen Messungen mit der
// Kodenummer?" writes `euroPrice`, converted to each entry's currency, into
// every entry of the code in every book; variant prices stay. False when
// the user says no or a write fails.
bool ApplyCodePrice(BookContext& context, std::string_view code, double euroPrice);

// Compares the price of every entry of every book (in number order) with
// that of every other entry of its code (exact comparison of the stored
// values). At a difference `changePrice(book, number)` lets the user change
// it, then "Wollen Sie die Kontrollen weiterführen?" is asked; No ends the
// check. "Kontrolle beendet." closes it either way. Returns the entries
// that differed.
std::vector<std::pair<int, int>> CheckPrices(
    BookContext& context, const std::function<void(int book, int number)>& changePrice);

// Gives every entry of the context's book the date (AskNewDate's result);
// a date that is none changes nothing. False when a write fails.
bool SetDateOfAllEntries(BookContext& context, const CalendarDate& date);

}  // namespace valmor::accounting
