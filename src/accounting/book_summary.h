#pragma once
// "Positionen summieren": the book's entries summed per position and per
// heading, as a tree of the headings and positions of the measured codes.
//
// Columns: code (0), text (1), unit (2, positions only), then one amount
// column per level of the code structure. A position's amount stands in
// column 3, each heading level one column further right, the chapters in
// the last column. The first row
// "Gesamt" / "Totale" holds the book total in the chapters' column. The
// exact amount of every row is kept as hidden value kSummaryHiddenAmount
// ("%.2f"). Amounts are in the display currency.
#include "accounting/book_context.h"
#include "platform/rows/tree_rows.h"

namespace valmor::accounting {

inline constexpr int kSummaryHiddenAmount = 3;

// The column of the amount of a row at tree depth `depth` (0: chapters;
// positions lie at the deepest depth, LevelCount() - 1).
int BookSummaryColumn(int depth);
// How many columns the summary has: code, text and the amount columns.
int BookSummaryColumnCount();
// The exact amount of a summary row.
double SummaryAmount(const TTreeNode& row);

// Empties `rows` and fills them with the total row and the tree of the
// book's entries; returns the book total (display currency, rounded).
double BuildBookSummary(BookContext& context, TTreeRows& rows);

}  // namespace valmor::accounting
