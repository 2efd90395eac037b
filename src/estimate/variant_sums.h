#pragma once
// Sums of a variant per chapter, sub-chapter and title, and the comparison
// of two variants side by side, as the two summary windows show them.
//
// Sums tree: code (col 0), text (col 1) and four amount columns 2..5. A
// heading at depth d (chapters 0) of an N-level structure holds its amount
// in column N - d + 1: chapters in the rightmost column, each deeper level
// one column to the left. The exact amount of each row is also kept as
// hidden value kHiddenAmount (text "%.2f"), which stays readable where the
// column rule runs past column 5 (five-level structures).
//
// Comparison tree: code, text, then three lines of a label cell and four
// amount cells (columns 2-6 current variant, 7-11 compared variant, 12-16
// compared minus current); a row at depth d holds its amounts in columns
// 6 - d, 11 - d and 16 - d unless that is a label cell.
#include <string>
#include <string_view>
#include <vector>

#include "estimate/list_columns.h"
#include "estimate/list_source.h"
#include "platform/rows/tree_rows.h"

namespace valmor::estimate {

inline constexpr int kHiddenAmount = 3;             // exact amount of a sums row
inline constexpr int kHiddenCompareAmount = 4;      // exact amount of the compared variant
inline constexpr const char* kChapterLimit = "98";  // codes from here on are optional

// Column of the amount of a row at depth `depth` (0 chapters) in the sums
// tree: N - depth + 1 for N levels. Structures of five or more levels would
// put chapters past the last amount column; there chapters take column 5
// and each deeper level one column to the left, so that every heading
// level stays visible.
int SumsAmountColumn(int depth);

// The exact amount a sums or comparison row holds (hidden kHiddenAmount).
double RowAmount(const TTreeNode& row);

// Step 1 of the sums window: copies the heading rows (rows with children)
// of a filled estimate list into `sums` with their code and text; each gets
// the sum of the totals (column 5, read back) of its children, recursively.
// Positions are not copied.
void CopyHeadingSums(const TTreeRows& positionList, TTreeRows& sums);

// "Neu berechnen": clears `sums` and builds its heading rows from the
// positions of `variant` under the label filter, each position's total
// converted to the shown currency and rounded, position by position; codes
// from "98" on only when `include98`. An invalid filter shows the message
// and returns false with `sums` untouched; a measurement text that cannot be
// read shows why and returns false (the sums are then incomplete).
bool BuildVariantSums(TTreeRows& sums, int variant, TListSource& source, bool include98,
                      std::string_view labelFilter = {});

// The rows that close the sums tree: "Gesamt" with the grand total, and
// when the safety costs are not zero "Gesamt Arbeiten" and "SIC".
struct TSummaryRow {
  std::string code;  // "" or "SIC"
  std::string text;  // in the dialogue language
  double amount = 0;
  double compared = 0;    // comparison only: the compared variant
  double difference = 0;  // comparison only: compared - current
};
// The grand total T is the sum of the chapter amounts of `sums`; S the
// variant's safety costs.
std::vector<TSummaryRow> SummaryRows(const TTreeRows& sums, double safetyCosts);
// Appends the summary rows to `sums` as top-level rows (amount in column
// 5, hidden amount, kind "S").
void AppendSummaryRows(TTreeRows& sums, const std::vector<TSummaryRow>& summary);

// The comparison of `current` with `compared`: heading rows and one row per
// position of either variant, both variants' totals per row, summed up the
// tree, with the closing rows "Gesamt", and when either variant has safety
// costs "Gesamt Arbeiten" and "SIC". Invalid filter: message, false, `rows`
// untouched.
bool BuildVariantComparison(TTreeRows& rows, int current, int compared, TListSource& source,
                            bool include98, std::string_view labelFilter = {});

// The variants offered for comparison: 0 .. highest, without `current`.
std::vector<int> ComparableVariants(int current, int highest);

}  // namespace valmor::estimate
