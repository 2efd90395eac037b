/*
 * Converts between zero-based cell numbers and A1-style names in both directions, including the
 * dollar forms and whole-column ranges such as "A:G". Formatting writes column letters as a
 * base-26 number that has no zero digit. Parsing reads letters with ReadColumn, then digits with
 * ReadRow, and rejects anything beyond the largest sheet. ParseRangeName first tries two full
 * cells, then falls back to halves made only of letters.
 */
#include "platform/sheet/cell_address.h"

namespace valmor::sheet {

std::string ColumnName(int column) {
  std::string name;
  // Each step takes the last letter from c-1, then moves up one place: column 27 gives c=28,
  // (28-1)%26=1 is 'B', c=(28-1)/26=1 gives 'A', so the name is "AB".
  for (int c = column + 1; c > 0; c = (c - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return name;
}

std::string CellName(int row, int column) { return ColumnName(column) + std::to_string(row + 1); }

std::string RangeName(const CellRange& range) {
  // A range over every row is written as whole columns, whatever its columns are.
  if (range.firstRow == 0 && range.lastRow == kMaxRows - 1) {
    return ColumnName(range.firstColumn) + ":" + ColumnName(range.lastColumn);
  }
  std::string first = CellName(range.firstRow, range.firstColumn);
  if (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn) return first;
  return first + ":" + CellName(range.lastRow, range.lastColumn);
}

namespace {

// Reads the letters of a column at `pos`; -1 when there are none or too many.
int ReadColumn(std::string_view text, size_t& pos) {
  if (pos < text.size() && text[pos] == '$') ++pos;
  int column = 0;
  size_t start = pos;
  while (pos < text.size()) {
    char ch = text[pos];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch < 'A' || ch > 'Z') break;
    // Letters accumulate 1-based: "AB" is 1*26+2=28 and is returned as 27. The check on each step
    // stops a long run of letters before it can overflow.
    column = column * 26 + (ch - 'A' + 1);
    if (column > kMaxColumns) return -1;
    ++pos;
  }
  return pos == start ? -1 : column - 1;
}

// Reads the digits of a row at `pos`; -1 when there are none or the row is too large.
int ReadRow(std::string_view text, size_t& pos) {
  if (pos < text.size() && text[pos] == '$') ++pos;
  long row = 0;
  size_t start = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    row = row * 10 + (text[pos] - '0');
    if (row > kMaxRows) return -1;
    ++pos;
  }
  // Row 0, as in "A0", names no cell, so it fails just as missing digits do.
  if (pos == start || row == 0) return -1;
  return static_cast<int>(row - 1);
}

}  // namespace

std::optional<CellPosition> ParseCellName(std::string_view name) {
  size_t pos = 0;
  int column = ReadColumn(name, pos);
  if (column < 0) return std::nullopt;
  int row = ReadRow(name, pos);
  // Anything after the digits, such as a second name, makes the whole name invalid.
  if (row < 0 || pos != name.size()) return std::nullopt;
  return CellPosition{row, column};
}

std::optional<CellRange> ParseRangeName(std::string_view name) {
  size_t colon = name.find(':');
  if (colon == std::string_view::npos) {
    auto cell = ParseCellName(name);
    if (!cell) return std::nullopt;
    return CellRange{cell->row, cell->column, cell->row, cell->column};
  }
  std::string_view left = name.substr(0, colon);
  std::string_view right = name.substr(colon + 1);
  auto first = ParseCellName(left);
  auto last = ParseCellName(right);
  if (first && last) {
    if (first->row > last->row || first->column > last->column) return std::nullopt;
    return CellRange{first->row, first->column, last->row, last->column};
  }
  // The halves are not two cells, so they are read as bare column letters, each with an optional
  // '$', and must be in ascending order.
  size_t p1 = 0;
  size_t p2 = 0;
  int c1 = ReadColumn(left, p1);
  int c2 = ReadColumn(right, p2);
  if (c1 < 0 || c2 < 0 || p1 != left.size() || p2 != right.size() || c1 > c2) return std::nullopt;
  return CellRange::Columns(c1, c2);
}

}  // namespace valmor::sheet
