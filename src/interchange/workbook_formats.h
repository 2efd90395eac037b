#pragma once
// Number formats the exported workbooks give their cells, in the notation
// workbook files store (comma for thousands, point for decimals); the
// spreadsheet program shows them with the reader's own separators, so a
// German or Italian reader sees "1.234,50 €".
namespace valmor::interchange {

// Quantities: thousands grouped, two decimals.
inline constexpr const char* kQuantityFormat = "#,##0.00";
// Money in euro: as quantities, followed by a blank and the euro sign.
inline constexpr const char* kMoneyFormat = "#,##0.00 \"€\"";
// Right-aligned figures of the list exports: two decimals, no grouping.
inline constexpr const char* kAmountFormat = "0.00";
// Whole numbers (running numbers).
inline constexpr const char* kWholeFormat = "0";
// Text as typed (codes keep their leading zeros and points).
inline constexpr const char* kTextFormat = "@";
// Percentages with two decimals.
inline constexpr const char* kPercentFormat = "0.00%";

}  // namespace valmor::interchange
