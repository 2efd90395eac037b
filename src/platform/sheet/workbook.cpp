/*
 * Keeps a workbook's cells in rows indexed by number, each row a vector of cells indexed by
 * column. At and RowAt grow that storage on demand, while Find and FindRow only look and never
 * grow it. Every value setter goes through Reset, which clears value, formula and rich text but
 * keeps the style before the new kind and value are written. Merged ranges are indexed under each
 * row they cover or, when tall, in a separate list, so Merge finds overlaps without scanning every
 * range. Styles are deduplicated through a map from style to number, and the Workbook constructor
 * adds style 0.
 */
#include "platform/sheet/workbook.h"

#include <algorithm>
#include <cctype>

namespace valmor::sheet {

// Doubles each "&" so the text shows as written in a header or footer: "A&B" becomes "A&&B".
std::string HeaderLiteral(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    out += ch;
    if (ch == '&') out += '&';
  }
  return out;
}

namespace {
// Returned by reference for cells without extra data, so Formula and Runs need not allocate.
const std::string kNoFormula;
const std::vector<TextRun> kNoRuns;
}  // namespace

// Deep copy: the extra data is cloned, so two cells never share one formula or run list.
Cell::Cell(const Cell& other)
    : kind(other.kind),
      style(other.style),
      number(other.number),
      text(other.text),
      extra_(other.extra_ ? std::make_unique<CellExtra>(*other.extra_) : nullptr) {}

// Copies into a temporary and moves it in, reusing the deep copy of the copy constructor.
Cell& Cell::operator=(const Cell& other) {
  if (this != &other) *this = Cell(other);
  return *this;
}

const std::string& Cell::Formula() const { return extra_ ? extra_->formula : kNoFormula; }
const std::vector<TextRun>& Cell::Runs() const { return extra_ ? extra_->runs : kNoRuns; }

void Cell::SetFormulaText(std::string formula) {
  // An empty formula on a cell without extra data allocates nothing; on a cell that has extra
  // data, the formula is cleared and the runs stay.
  if (formula.empty() && !extra_) return;
  if (!extra_) extra_ = std::make_unique<CellExtra>();
  extra_->formula = std::move(formula);
}

void Cell::SetRuns(std::vector<TextRun> runs) {
  if (runs.empty() && !extra_) return;
  if (!extra_) extra_ = std::make_unique<CellExtra>();
  extra_->runs = std::move(runs);
}

void Cell::ClearValue() {
  kind = CellKind::Empty;
  number = 0;
  text.clear();
  extra_.reset();
}

// Grows rows_ so the row exists; row must be 0 or more.
RowFormat& Sheet::RowAt(int row) {
  if (static_cast<std::size_t>(row) >= rows_.size())
    rows_.resize(static_cast<std::size_t>(row) + 1);
  return rows_[row];
}

// Rows inside rows_ that hold no cell and no height count as missing, so padding rows and rows
// past the end both give null.
const RowFormat* Sheet::FindRow(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || rows_[row].Empty())
    return nullptr;
  return &rows_[row];
}

// Trailing empty rows are not counted: with rows 0 to 4 stored and rows 3 and 4 empty, the result
// is 3.
int Sheet::RowCount() const {
  int count = static_cast<int>(rows_.size());
  while (count > 0 && rows_[count - 1].Empty()) --count;
  return count;
}

// Creates the row and pads its cells with empty cells up to the column; column 5 on an empty row
// gives six cells.
Cell& Sheet::At(int row, int column) {
  RowFormat& r = RowAt(row);
  if (static_cast<int>(r.cells.size()) <= column) r.cells.resize(column + 1);
  return r.cells[column];
}

// Unlike FindRow, this returns a cell that was only padded in and is still empty.
const Cell* Sheet::Find(int row, int column) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
  const RowFormat& r = rows_[row];
  if (column < 0 || column >= static_cast<int>(r.cells.size())) return nullptr;
  return &r.cells[column];
}

namespace {
// Sets a plain value, keeping only the style.
Cell& Reset(Cell& cell, CellKind kind) {
  cell.ClearValue();
  cell.kind = kind;
  return cell;
}
}  // namespace

void Sheet::SetNumber(int row, int column, double value) {
  Reset(At(row, column), CellKind::Number).number = value;
}

void Sheet::SetText(int row, int column, std::string text) {
  Reset(At(row, column), CellKind::Text).text = std::move(text);
}

void Sheet::SetBoolean(int row, int column, bool value) {
  // Booleans are kept in number as 1 or 0.
  Reset(At(row, column), CellKind::Boolean).number = value ? 1 : 0;
}

void Sheet::SetDate(int row, int column, double serial) {
  Reset(At(row, column), CellKind::Date).number = serial;
}

// The text is built by joining the run texts before the runs are moved into the cell, so text and
// Runs stay in step.
void Sheet::SetRichText(int row, int column, std::vector<TextRun> runs) {
  Cell& cell = Reset(At(row, column), CellKind::Text);
  for (const TextRun& run : runs) cell.text += run.text;
  cell.SetRuns(std::move(runs));
}

// The cell is a Number holding the cached result; only one leading "=" is dropped, so "==A1" is
// kept as "=A1".
void Sheet::SetFormula(int row, int column, std::string formula, double cachedResult) {
  Cell& cell = Reset(At(row, column), CellKind::Number);
  if (!formula.empty() && formula.front() == '=') formula.erase(0, 1);
  cell.SetFormulaText(std::move(formula));
  cell.number = cachedResult;
}

void Sheet::Clear(int row, int column) {
  // Only an existing cell is reset, so clearing a cell that was never set adds no row or cell.
  if (Find(row, column)) Reset(At(row, column), CellKind::Empty);
}

void Sheet::SetStyle(int row, int column, StyleId style) { At(row, column).style = style; }

// Both bounds are inclusive, and every cell of the range is created if missing.
void Sheet::SetStyle(const CellRange& range, StyleId style) {
  for (int r = range.firstRow; r <= range.lastRow; ++r) {
    for (int c = range.firstColumn; c <= range.lastColumn; ++c) SetStyle(r, c, style);
  }
}

bool Sheet::Merge(const CellRange& range) {
  if (range.firstRow < 0 || range.firstColumn < 0 || range.lastRow >= kMaxRows ||
      range.lastColumn >= kMaxColumns || range.firstRow > range.lastRow ||
      range.firstColumn > range.lastColumn ||
      (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn)) {
    return false;
  }
  // Merged ranges are mostly one row or a few rows high: those are found
  // through the rows they cover; taller ones (whole columns) are kept apart
  // and compared with every range.
  const bool tall = range.lastRow - range.firstRow >= kTallMerge;
  // A range is tall when it spans more than kTallMerge rows: rows 0 to 63 are short, rows 0 to 64
  // are tall. A new tall range is checked against every merge, short and tall.
  if (tall) {
    for (const CellRange& other : merges_) {
      if (other.Overlaps(range)) return false;
    }
  } else {
    // A short range is checked only against the ranges listed under its own rows, plus every tall
    // range, since tall ranges are not listed per row.
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
      auto it = mergesByRow_.find(r);
      if (it == mergesByRow_.end()) continue;
      for (int index : it->second) {
        if (merges_[index].Overlaps(range)) return false;
      }
    }
    for (int index : tallMerges_) {
      if (merges_[index].Overlaps(range)) return false;
    }
  }
  // The row lists and tallMerges_ hold positions in merges_, so those positions stay valid only
  // while merges_ is only appended to.
  const int index = static_cast<int>(merges_.size());
  merges_.push_back(range);
  if (tall) {
    tallMerges_.push_back(index);
  } else {
    for (int r = range.firstRow; r <= range.lastRow; ++r) mergesByRow_[r].push_back(index);
  }
  return true;
}

// columns_ is a map, so setting a width or style creates the column's entry with the other field
// at its default.
void Sheet::SetColumnWidth(int column, double width) { columns_[column].width = width; }
void Sheet::SetColumnStyle(int column, StyleId style) { columns_[column].style = style; }

std::optional<double> Sheet::ColumnWidth(int column) const {
  auto it = columns_.find(column);
  if (it == columns_.end() || it->second.width < 0) return std::nullopt;
  return it->second.width;
}

void Sheet::SetRowHeight(int row, double points) { RowAt(row).height = points; }

std::optional<double> Sheet::RowHeight(int row) const {
  const RowFormat* r = FindRow(row);
  if (!r || r->height < 0) return std::nullopt;
  return r->height;
}

// Each row is scanned from its last cell down to the count so far, stopping at the first non-empty
// cell, so a row can only raise the count. Two rows whose last values sit in columns 2 and 4 give
// 5.
int Sheet::UsedColumnCount() const {
  int count = 0;
  for (const RowFormat& row : rows_) {
    for (int c = static_cast<int>(row.cells.size()) - 1; c >= count; --c) {
      if (row.cells[c].kind != CellKind::Empty) {
        count = c + 1;
        break;
      }
    }
  }
  return count;
}

// Style 0 must be the default style, because cells start with it and StyleOf falls back to it.
Workbook::Workbook() { AddStyle(CellStyle{}); }

Sheet& Workbook::AddSheet(std::string name) {
  sheets_.push_back(std::make_unique<Sheet>(std::move(name)));
  return *sheets_.back();
}

// Compares byte by byte with ASCII case folding and returns the first sheet that matches.
const Sheet* Workbook::FindSheet(std::string_view name) const {
  for (const auto& sheet : sheets_) {
    const std::string& n = sheet->Name();
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return sheet.get();
    }
  }
  return nullptr;
}

StyleId Workbook::AddStyle(const CellStyle& style) {
  // emplace leaves the map unchanged for an equal style, so adding a duplicate returns the
  // existing number and styles_ does not grow.
  auto [it, added] = styleIds_.emplace(style, static_cast<StyleId>(styles_.size()));
  if (added) styles_.push_back(style);
  return it->second;
}

const CellStyle& Workbook::StyleOf(StyleId id) const {
  // An unknown number falls back to the default style.
  return id < styles_.size() ? styles_[id] : styles_[kDefaultStyle];
}

const CellStyle& Workbook::StyleAt(const Sheet& sheet, int row, int column) const {
  const Cell* cell = sheet.Find(row, column);
  return StyleOf(cell ? cell->style : kDefaultStyle);
}

// Only cells on the border of the range are touched. A corner gets two sides, and in a one-row
// range each cell gets both top and bottom. Each new style goes through AddStyle, so cells with
// equal frames share one style.
void Workbook::BorderAround(Sheet& sheet, const CellRange& range, BorderLine line) {
  for (int r = range.firstRow; r <= range.lastRow; ++r) {
    for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
      bool edge = r == range.firstRow || r == range.lastRow || c == range.firstColumn ||
                  c == range.lastColumn;
      if (!edge) continue;
      CellStyle style = StyleAt(sheet, r, c);
      if (r == range.firstRow) style.top = line;
      if (r == range.lastRow) style.bottom = line;
      if (c == range.firstColumn) style.left = line;
      if (c == range.lastColumn) style.right = line;
      sheet.SetStyle(r, c, AddStyle(style));
    }
  }
}

}  // namespace valmor::sheet
