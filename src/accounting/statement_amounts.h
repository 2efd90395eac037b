#pragma once
// The one rule for amounts summed from measurement-book and list entries,
// shared by the progress statement, the accounting register and the payment
// certificate, so that the documents of one statement show the same total to
// the cent:
//
//   every entry's amount is price x quantity rounded in the currency of its
//   store (euro to the cent, lire to the whole lira); a position's, a list's,
//   a book's or a statement's amount is the sum of those rounded amounts.
//
// Quantities are never summed before multiplying: a position measured in two
// entries at one price is worth the sum of the two rounded amounts, which is
// what the stored totals of a statement and the register add up.
//
// A figure shown in another currency is converted once, from the summed
// amount of the store, and totals of a document are sums of the figures it
// shows. Every rounding goes through ToCurrency (Round2 / Round0), which
// never gives a negative zero.

namespace valmor::accounting {

// price x quantity rounded in the store's currency (the entry's own amount).
double EntryAmount(bool storeEuro, double price, double quantity);
// An amount of the store converted to the shown currency and rounded.
double ShownAmount(bool storeEuro, bool showEuro, double amount);
// round(base x percent / 100) in the shown currency.
double PercentAmount(bool showEuro, double base, double percent);

}  // namespace valmor::accounting
