#pragma once
// The rows of the table input as its grid shows them: "Position" (display
// code, blank, short text; daywork rows a second line with the name), "R"
// and "M" (an X marks a daywork or a rental row), "Maß.", "Preis" (display
// currency), "Summe", "Total" (display currency), then one column per date,
// newest first; a quantity of 0 shows as an empty cell. Every row is of kind
// "P", its position text in the colour of its code's archive, and keeps its
// index into RegmTable::Rows() in hidden column 0.
#include <string>

#include "accounting/regm_table.h"
#include "platform/rows/tree_rows.h"

namespace valmor::accounting {

inline constexpr int kRegmColPosition = 0;
inline constexpr int kRegmColDaywork = 1;  // "X" on daywork rows
inline constexpr int kRegmColRental = 2;   // "X" on rental rows
inline constexpr int kRegmColUnit = 3;
inline constexpr int kRegmColPrice = 4;
inline constexpr int kRegmColSum = 5;
inline constexpr int kRegmColTotal = 6;
inline constexpr int kRegmColFirstDate = 7;  // date column c is kRegmColFirstDate + c

inline constexpr int kRegmHiddenRow = 0;

// Captions of the fixed columns ("German#Italian", "£" between columns).
inline constexpr const char* kRegmTableColumns =
    "Position#Posizione£R#E£M#N£Maß.#Unità£Preis#Prezzo£Summe#Summe£Total#Total";

// Fills `rows` (emptied first) with the table's rows.
void FillRegmTableRows(const RegmTable& table, TTreeRows& rows);
// Rewrites a row's "Summe", "Total" and the cell of date column `column`
// after that cell changed.
void UpdateRegmTableCell(const RegmTable& table, TTreeNode& node, int column);
// The text of a cell: "%.2n", empty for 0.
std::string RegmCellText(double quantity);
// The amount of a date column as its footer shows it (display currency).
std::string RegmColumnAmountText(const RegmTable& table, int column);

}  // namespace valmor::accounting
