#pragma once
// The rows of a daywork or rental list as its editor shows them, one per
// entry in key order. A rental list shows "Kode", "Text", "Maß.", "Menge",
// "Preis", "Gesamt" (sorted by code); a daywork list "Name", "Kode/Text"
// (display code, " - ", short text) and the same four figures (sorted by
// name). Prices and totals in the display currency; the text in the colour
// of the archive holding the code.
#include <string>

#include "accounting/regm_context.h"
#include "platform/rows/tree_rows.h"

namespace valmor::accounting {

inline constexpr int kRegmColKey = 0;       // code (rental) or name (daywork)
inline constexpr int kRegmColText = 1;      // text (rental) or code " - " text (daywork)
inline constexpr int kRegmColUnit = 2;      // text language
inline constexpr int kRegmColQuantity = 3;  // "%.2n"
inline constexpr int kRegmColPrice = 4;     // display currency
inline constexpr int kRegmColTotal = 5;     // price x quantity, display currency

// Hidden columns.
inline constexpr int kRegmHiddenKey = 0;          // the name or code as stored
inline constexpr int kRegmHiddenStorageCode = 1;
inline constexpr int kRegmHiddenSourceSlot = 2;   // archive of the text
inline constexpr int kRegmHiddenTotal = 3;        // "Gesamt" unrounded, read back exactly

inline constexpr const char* kRentalColumns =
    "Kode#Codice£Text#Testo£Maß.#Unità£Menge#Quantità£Preis#Prezzo£Gesamt#Totale";
inline constexpr const char* kDayworkColumns =
    "Name#Nome£Kode/Text#Codice/Testo£Maß.#Unità£Menge#Quantità£Preis#Prezzo£Gesamt#Totale";
const char* RegmColumns(RegmKind kind);

// Fills `rows` (emptied first) with the list's entries; returns the sum of
// the "Gesamt" column in the display currency, for the footer.
double FillRegmRows(RegmContext& context, TTreeRows& rows);

// "Gesamt: " / "Totale:" of the footer under "Preis".
std::string RegmFooterCaption();

}  // namespace valmor::accounting
