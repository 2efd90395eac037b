#pragma once
// The list of a book's entries as the book editor shows it: one row per
// entry, the newest first, with the columns "Nr.", "Datum", "Kode" (display
// code, then on a second line "NP n" for a new price or the position's
// annotation), "Text" (the heading's short text, a line break, the short
// text, in the text language), "Maß.", "Menge", "Preis" and "Gesamt" (in
// the display currency); every row of kind "P", its text in the colour of
// the archive of its code (black standard texts, green special positions,
// blue project texts).
#include <optional>
#include <string>

#include "accounting/book_context.h"
#include "platform/rows/tree_rows.h"

namespace valmor::accounting {

inline constexpr int kBookColNumber = 0;    // "%5d"
inline constexpr int kBookColDate = 1;      // dialogue language
inline constexpr int kBookColCode = 2;      // display code, line break, annotation
inline constexpr int kBookColText = 3;      // heading text, line break, short text
inline constexpr int kBookColUnit = 4;      // text language
inline constexpr int kBookColQuantity = 5;  // "%.2n"
inline constexpr int kBookColPrice = 6;     // display currency
inline constexpr int kBookColTotal = 7;     // price x quantity, display currency

// Hidden columns.
inline constexpr int kBookHiddenStorageCode = 0;
inline constexpr int kBookHiddenSourceSlot = 1;  // archive of the text: 4, 2, 0 or 6
inline constexpr int kBookHiddenEntryNumber = 2;
inline constexpr int kBookHiddenReferences = 3;  // " n m ": the entries it refers to
inline constexpr int kBookHiddenTotal = 4;       // "Gesamt" unrounded, read back exactly

// Captions ("German#Italian", "£" between columns).
inline constexpr const char* kBookColumns =
    "Nr.#No.£Datum#Date£Kode#Codice£Text#Testo£Maß.#Unità£Menge#Quantità£Preis#Prezzo£"
    "Gesamt#Totale";

// Fills `rows` (emptied first) with the book's entries; returns the sum of
// the "Gesamt" column in the display currency, for the footer.
double FillBookRows(BookContext& context, TTreeRows& rows);

// Writes one entry's row (the row of an entry just saved).
void SetBookRow(BookContext& context, TTreeNode& row, const store::TMsbu& entry);

// After entry `number` was saved in place, or appended as the newest: when
// no other row's entry refers to it, rewrites only its row (a new top row
// for an appended entry) from the book and returns the book's new total;
// empty when the list must be filled again, because the quantity of an
// entry referring to it may have changed with it.
std::optional<double> UpdateSavedBookRow(BookContext& context, TTreeRows& rows, int number);

// "Gesamt: " / "Totale:" of the footer under "Preis".
std::string BookFooterCaption();

}  // namespace valmor::accounting
