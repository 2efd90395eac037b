/*
 * Finds a code's unit price in the book currency by trying sources in order: an entry of the code
 * in this book or an earlier one, then the variant 0 position, then a text archive. Each price
 * found is converted from the currency it was stored in.
 */
#include "accounting/entry_price.h"

#include "accounting/book_messages.h"
#include "foundation/formatting.h"

namespace valmor::accounting {

std::optional<double> EntryPrice(BookContext& context, std::string_view storageCode) {
  const bool bookEuro = context.books.Euro(0);
  // Books are searched from the current one down to 1, so the nearest book holding the code wins.
  for (int book = context.book; book >= 1; --book) {
    store::TMsbu entry;
    entry.code = std::string(storageCode);
    if (context.books.WalkByCode(store::TMsbuDB::WalkFrom::kCode, book, entry, 0))
      return ToCurrency(entry.euro, bookEuro, entry.price);
  }
  return ProjectOrArchivePrice(context, storageCode, bookEuro);
}

std::optional<double> ProjectOrArchivePrice(BookContext& context, std::string_view storageCode,
                                            bool bookEuro) {
  if (const auto position = context.massen.Read(storageCode, 0, 0, store::MassenRead::kAllLines))
    return ToCurrency(position->euro, bookEuro, position->price);
  // The question comes only for codes absent from the new-price list; a No ends the search with no
  // price.
  if (context.books.NewPrices().IndexOf(storageCode) < 0 &&
      !context.ui.Confirm(UiText(messages::kCodeNotUsed), true))
    return std::nullopt;
  const store::TextKind kind = context.texts.ArchiveOf(storageCode);
  // If no archive holds the code, there is still no price, even after the user agreed.
  if (kind == store::TextKind::kNone) return std::nullopt;
  const auto text = context.texts.Read(storageCode, kind);
  if (!text) return std::nullopt;
  return ToCurrency(text->euro, bookEuro, text->price);
}

}  // namespace valmor::accounting
