#pragma once
// What the entry page of a book shows when it opens an entry, and the
// small rules of its fields: the price of the book currency converted to
// the other one, and the question before leaving a changed entry.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/book_context.h"
#include "estimate/calculation_view.h"
#include "foundation/dates.h"

namespace valmor::accounting {

struct EntryPrices {
  double lire = 0;
  double euro = 0;
  double lireTotal = 0;  // price x quantity
  double euroTotal = 0;
};
// Both prices and totals of a price in the book currency (`bookEuro`).
EntryPrices PricesOf(bool bookEuro, double price, double quantity);
// A price typed into the lire (typedEuro false) or euro field, in the book
// currency.
double TypedPriceInBookCurrency(bool bookEuro, bool typedEuro, double typed);

struct EntryPage {
  int number = 0;
  CalendarDate date;
  std::string displayCode;  // empty for a new entry
  std::string unit;         // text language
  // The short text of the heading above the code, a line break, the
  // position's short text, in the text language.
  std::string text;
  double price = 0;  // book currency
  double quantity = 0;
  EntryPrices prices;
  std::vector<estimate::TViewedLine> lines;  // each with its value
  // The book holds the code more than once: all its entries share one
  // price, which only "Preis ändern" changes.
  bool priceReadOnly = false;
  long recordNumber = store::kAppendRecord;
};

// An entry as the page opens it; empty when the book has no such entry.
std::optional<EntryPage> OpenEntry(BookContext& context, int number);
// The page's lines as a line editor loads them: their texts, or one empty
// line when there are none.
std::vector<std::string> EditedLines(const EntryPage& page);
// A new entry with `number`: the newest entry's date and one empty line.
EntryPage NewEntryPage(BookContext& context, int number);
// Unit and text of a code (storage form) for the page.
void CodeTexts(BookContext& context, std::string_view storageCode, std::string& unit,
               std::string& text);
// The same, and the archive holding the code (kNone when none does).
void CodeTexts(BookContext& context, std::string_view storageCode, std::string& unit,
               std::string& text, store::TextKind& kind);

// Whether an entry with `storageCode` shares its price with other entries
// of the book (all entries of a code share one price, which only "Preis
// ändern" changes): true when an entry other than the one stored at
// `ownRecord` (store::kAppendRecord for a new entry) holds the code.
bool PriceSharedByCode(BookContext& context, std::string_view storageCode, long ownRecord);

// "Wollen Sie die Änderungen speichern JA / NEIN?" before a changed entry
// is left; Enter answers Yes, so that the work is kept.
bool AskSaveChanges(Interaction& ui);

}  // namespace valmor::accounting
