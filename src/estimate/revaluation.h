#pragma once
// Bulk revaluation of a variant: new unit prices computed by a surcharge or
// discount with rounding, re-read from the catalogues or typed, and new
// quantities typed per position. The windows show the lists built here and
// change only the "new" column until the user saves.
//
// Price list (BuildPriceRevaluationList): the estimate tree with the unit
// price in column 3 and again, as the new price, in column 4, the quantity
// "%.2f" in column 5. Positions that are safety positions or new prices are
// rows of kind "S" and keep their price.
//
// Quantity list (BuildQuantityRevaluationList): unit price in column 3, total
// in column 4, old quantity in column 5 and the new quantity in column 6.
#include <string>
#include <string_view>
#include <vector>

#include "estimate/list_source.h"
#include "platform/rows/tree_rows.h"

namespace valmor::estimate {

// Columns of the price list.
inline constexpr int kColRevalPrice = 3;     // unit price in the shown currency
inline constexpr int kColRevalNew = 4;       // the new unit price
inline constexpr int kColRevalQuantity = 5;  // the quantity, "%.2f"
inline constexpr const char* kPriceRevaluationColumns =
    "Kode#Codice£Text#Testo£Maß.#Unità£Preis#Prezzo£Neu#Nuovo";

// Columns of the quantity list.
inline constexpr int kColQtyPrice = 3;  // unit price
inline constexpr int kColQtyTotal = 4;  // unit price x new quantity
inline constexpr int kColQtyOld = 5;    // the quantity as read, "%.2n"
inline constexpr int kColQtyNew = 6;    // the new quantity, "%.2n"
inline constexpr const char* kQuantityRevaluationColumns =
    "Kode#Codice£Text#Testo£Maß.#Unità£Preis#Prezzo£Gesamt#Totale£Menge alt#Qnt. "
    "orig.£Menge neu#Qnt. nuovo";

// The revalued amount: x raised by `percent` (a discount when negative),
// rounded to whole lire or cents and then to at most `zeros` trailing zeros
// (in euro the two decimals count as digits), so that at least two
// significant digits stay.
double RevalueAmount(int zeros, bool euro, double percent, double x);

// The trees of the two windows. False when a position cannot be read (the
// rows built so far stay).
bool BuildPriceRevaluationList(TTreeRows& rows, int variant, TListSource& source);
bool BuildQuantityRevaluationList(TTreeRows& rows, int variant, TListSource& source);
// The special positions archive as a price list: heading rows and entry
// rows with the entry's price in column 3 and again in column 4.
void BuildSpecialPriceList(TTreeRows& rows, TListSource& source);

// Whether a row's price is revalued: a position row (kind "P") whose unit is
// neither "%" nor "°/°°".
bool IsRevaluedRow(const TTreeNode& row);

// Every row of the tree in depth-first order (for "all").
std::vector<TTreeNode*> AllRows(const TTreeRows& rows);

// Column 4 of every revalued row among `rows` becomes the revalued price of
// column 3 in the shown currency. Returns the number of rows changed.
int ComputeNewPrices(const std::vector<TTreeNode*>& rows, int zeros, double percent);

// Column 4 of every revalued row among `rows` becomes the price of the
// catalogue entry of its code (the first archive that holds it), in the
// shown currency. A code no archive holds is reported through source.ui,
// one by one, and its row left unchanged.
void ReadCataloguePrices(const std::vector<TTreeNode*>& rows, TListSource& source);

// A typed amount for the new-price or new-quantity column: the text shown
// again (amount in the shown currency, or quantity "%.2n"), or empty when
// the text cannot be read.
std::string ShownNewPrice(std::string_view typed);
std::string ShownNewQuantity(std::string_view typed);
// After a new quantity was typed: the row's total (column 4) becomes the
// unit price times the new quantity.
void UpdateQuantityTotal(TTreeNode& row);

// The outcome of a save: positions written, and whether a write failed
// (the save stops there; what was written stays).
struct TSaveResult {
  int written = 0;
  bool failed = false;
};

// Writes every position row of the price list whose new price differs from
// its price: the unit price becomes the new price converted from the shown
// currency to the position's own.
TSaveResult SaveNewPrices(const TTreeRows& rows, int variant, TListSource& source);
// The same for the entries of the special positions archive.
TSaveResult SaveSpecialPrices(const TTreeRows& rows, TListSource& source);

// The single calculation line that replaces a position's measurement text
// when its quantity is typed: "=" and the quantity with two decimals and
// the decimal comma ("=12,50").
std::string DirectQuantityLine(double quantity);
// Writes every position row of the quantity list whose new quantity differs
// from the old one: its measurement text becomes DirectQuantityLine.
TSaveResult SaveDirectQuantities(const TTreeRows& rows, int variant, TListSource& source);

// The confirmation asked before direct quantities are saved.
std::string DirectQuantitiesQuestion();
// The messages at the end of a computation and of a save.
std::string ComputationDoneMessage();
std::string DataSavedMessage();

}  // namespace valmor::estimate
