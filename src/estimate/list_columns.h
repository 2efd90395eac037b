#pragma once
// Column layout of the rows the position and catalogue lists are built of.
// Shown columns follow the estimate list; hidden columns carry what the
// windows and the command-line listing need without parsing shown text.
namespace valmor::estimate {

// Shown columns of the estimate list (and of the catalogue trees, whose
// price stands in kColQuantity).
inline constexpr int kColCode = 0;       // code in display form
inline constexpr int kColText = 1;       // annotation line, then the long text
inline constexpr int kColUnit = 2;       // unit in the text language
inline constexpr int kColQuantity = 3;   // quantity "%.2n"; catalogue trees: price
inline constexpr int kColPrice = 4;      // unit price in the shown currency
inline constexpr int kColTotal = 5;      // unit price x quantity in the shown currency
inline constexpr int kColKind = 10;      // kind letter followed by the text-kind number
inline constexpr int kColTextKind = 11;  // text-kind number (which archive holds the text)

// Captions of the estimate list's shown columns ("German#Italian", "£"
// between columns) and their widths on screen; from kColQuantity on the
// columns hold figures.
inline constexpr const char* kEstimateColumns =
    "Kode#Codice£Text#Testo£Maß.#Unità£Menge#Quantità£Preis#Prezzo£Gesamt#Totale";
inline constexpr int kEstimateColumnWidths[] = {170, 400, 50, 90, 100, 110};

// Hidden columns.
inline constexpr int kHiddenStorageCode = 0;  // code in storage form: the sibling order
inline constexpr int kHiddenShortText = 1;    // short text (first line) in the text language
inline constexpr int kHiddenVariant = 2;      // variant number of a position row
inline constexpr int kHiddenBranchStart = 5;  // lazy catalogue branch: its first code

}  // namespace valmor::estimate
