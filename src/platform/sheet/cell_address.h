#pragma once
// Cell addresses. Rows and columns are counted from 0 in the model; the
// "A1" names count rows from 1 and columns by letters (A, B, ..., Z, AA, ...).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace valmor::sheet {

// The largest sheet a workbook file can hold.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

// A rectangle of cells, both corners included.
struct CellRange {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = 0;
  int lastColumn = 0;
  bool operator==(const CellRange&) const = default;
  bool Contains(int row, int column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
  bool Overlaps(const CellRange& o) const {
    return firstRow <= o.lastRow && o.firstRow <= lastRow && firstColumn <= o.lastColumn &&
           o.firstColumn <= lastColumn;
  }
  // Whole columns (every row of the sheet), as print areas such as "A:G".
  static CellRange Columns(int first, int last) { return {0, first, kMaxRows - 1, last}; }
};

// "A" for 0, "Z" for 25, "AA" for 26.
std::string ColumnName(int column);
// "B5" for row 4, column 1.
std::string CellName(int row, int column);
// "A5:G5"; one cell gives "A5"; whole columns give "A:G".
std::string RangeName(const CellRange& range);

struct CellPosition {
  int row = 0;
  int column = 0;
};
// Reads "B5" or "$B$5" (case-insensitive); nullopt for anything else or a
// cell outside the largest sheet.
std::optional<CellPosition> ParseCellName(std::string_view name);
// Reads "A5:G5", "A5" or "A:G"; nullopt for anything else.
std::optional<CellRange> ParseRangeName(std::string_view name);

}  // namespace valmor::sheet
