#pragma once
// The in-memory workbook: sheets of cells with values, formulas and styles,
// merged ranges, column widths, row heights, protection, conditional
// formats and page setup. The writer (xlsx_writer.h) saves it, the readers
// (xlsx_reader.h, xls_reader.h) fill it, so a workbook written and read back
// holds the same values.
//
// A text is always a text, also when it begins with "=", "+", "-" or "@";
// only a cell given a formula with SetFormula is a formula.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sheet/cell_address.h"
#include "platform/sheet/cell_style.h"

namespace valmor::sheet {

using StyleId = std::uint32_t;
inline constexpr StyleId kDefaultStyle = 0;

enum class CellKind : std::uint8_t { Empty, Number, Text, Boolean, Date, Error };

// A piece of a text with its own font (parts of a text in bold or underlined).
struct TextRun {
  std::string text;
  Font font;
  bool operator==(const TextRun&) const = default;
};

// What few cells have: a formula, rich text. Kept apart so that the many
// plain cells stay small.
struct CellExtra {
  std::string formula;
  std::vector<TextRun> runs;
};

struct Cell {
  CellKind kind = CellKind::Empty;
  StyleId style = kDefaultStyle;
  // Number; Date: days since 1899-12-30 as the file counts them (fractions
  // are the time of day); Boolean: 0 or 1.
  double number = 0;
  std::string text;  // Text (UTF-8); Error: its code such as "#DIV/0!"

  // A formula in English "A1" notation without the leading "="; empty when
  // the cell is a plain value. The value fields then hold its last result.
  const std::string& Formula() const;
  void SetFormulaText(std::string formula);
  // Rich text: the runs, whose texts together are `text`; empty for a text
  // in one font.
  const std::vector<TextRun>& Runs() const;
  void SetRuns(std::vector<TextRun> runs);
  // Drops the value, formula and rich text; keeps the style.
  void ClearValue();

  Cell() = default;
  Cell(const Cell& other);
  Cell& operator=(const Cell& other);
  Cell(Cell&&) noexcept = default;
  Cell& operator=(Cell&&) noexcept = default;

 private:
  std::unique_ptr<CellExtra> extra_;
};

enum class Comparison : std::uint8_t {
  Equal,
  NotEqual,
  Greater,
  Less,
  GreaterOrEqual,
  LessOrEqual
};

// Cells of `range` whose value compares true with `value` take the font
// colour and weight given here.
struct ConditionalFormat {
  CellRange range;
  Comparison comparison = Comparison::Less;
  double value = 0;
  Color fontColor = kAutomatic;
  bool bold = false;
};

// The three parts of a page header or footer, in the file's header codes:
// "&P" is the page number, "&N" the number of pages, "&&" a literal "&"
// (HeaderLiteral makes a plain text safe).
struct HeaderFooter {
  std::string left;
  std::string center;
  std::string right;
  bool Empty() const { return left.empty() && center.empty() && right.empty(); }
};
std::string HeaderLiteral(std::string_view text);

struct PageSetup {
  bool landscape = false;
  int paperSize = 9;  // the file's paper codes: 9 is A4
  // Margins in inches; negative: the reading program's default.
  double marginLeft = -1, marginRight = -1, marginTop = -1, marginBottom = -1;
  int fitToWidth = 0;   // pages across; 0 with fitToHeight 0: no fitting
  int fitToHeight = 0;  // pages down; 0: as many as needed
  HeaderFooter header;
  HeaderFooter footer;
  std::optional<std::pair<int, int>> printTitleRows;  // first and last row repeated
  std::optional<CellRange> printArea;
  std::vector<int> rowBreaks;  // a page begins at each of these rows
};

struct Protection {
  bool on = false;
  std::string password;  // may be empty
};

struct RowFormat {
  double height = -1;       // points; negative: automatic
  std::vector<Cell> cells;  // by column; missing columns are empty
  bool Empty() const { return height < 0 && cells.empty(); }
};

struct ColumnFormat {
  double width = -1;  // in characters of the default font; negative: default
  std::optional<StyleId> style;
};

class Sheet {
 public:
  explicit Sheet(std::string name) : name_(std::move(name)) {}
  Sheet(const Sheet&) = delete;  // sheets live in their workbook
  Sheet& operator=(const Sheet&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The cell, created empty when missing. Rows and columns must lie in the
  // largest sheet (cell_address.h).
  Cell& At(int row, int column);
  // The row, created when missing (for filling many cells of one row).
  // Rows are kept by number, so a row far down costs room for the rows
  // above it (a few dozen bytes each).
  RowFormat& RowAt(int row);
  // The row, or null when it holds no cell and no height.
  const RowFormat* FindRow(int row) const;
  // The cell, or null when it was never set.
  const Cell* Find(int row, int column) const;

  // Values; each keeps the cell's style and drops a formula or rich text.
  void SetNumber(int row, int column, double value);
  void SetText(int row, int column, std::string text);
  void SetBoolean(int row, int column, bool value);
  void SetDate(int row, int column, double serial);
  void SetRichText(int row, int column, std::vector<TextRun> runs);
  // A formula ("SUM(G80:G90)", a leading "=" is dropped) with the result it
  // shows until the reading program calculates it again.
  void SetFormula(int row, int column, std::string formula, double cachedResult = 0);
  void Clear(int row, int column);

  void SetStyle(int row, int column, StyleId style);
  void SetStyle(const CellRange& range, StyleId style);

  // Merges a range; its content is that of its first cell. False (and
  // nothing changes) when the range is one cell, lies outside the sheet or
  // overlaps a range merged before.
  bool Merge(const CellRange& range);
  const std::vector<CellRange>& Merges() const { return merges_; }

  void SetColumnWidth(int column, double width);
  void SetColumnStyle(int column, StyleId style);
  std::optional<double> ColumnWidth(int column) const;
  const std::map<int, ColumnFormat>& Columns() const { return columns_; }

  void SetRowHeight(int row, double points);
  std::optional<double> RowHeight(int row) const;
  // One past the last row holding a cell or a height (0 when empty); rows
  // are visited with FindRow from 0 up to this.
  int RowCount() const;
  // One past the last column holding a value.
  int UsedColumnCount() const;

  // Font size of every cell whose style leaves it open (the sheet's
  // "all cells" size); 0: the workbook's default.
  double defaultFontSize = 0;
  Protection protection;
  PageSetup page;
  std::vector<ConditionalFormat> conditionalFormats;
  int freezeRows = 0;  // rows kept in view at the top
  int freezeColumns = 0;

 private:
  std::string name_;
  std::vector<RowFormat> rows_;  // by row number
  std::map<int, ColumnFormat> columns_;
  std::vector<CellRange> merges_;
  static constexpr int kTallMerge = 64;  // rows from which a merged range counts as tall
  std::unordered_map<int, std::vector<int>> mergesByRow_;  // row -> indexes into merges_
  std::vector<int> tallMerges_;
};

class Workbook {
 public:
  Workbook();

  // Appends a sheet and returns it (references stay valid while sheets are added).
  Sheet& AddSheet(std::string name);
  int SheetCount() const { return static_cast<int>(sheets_.size()); }
  Sheet& SheetAt(int index) { return *sheets_[index]; }
  const Sheet& SheetAt(int index) const { return *sheets_[index]; }
  // The sheet with that name (ignoring case), or null.
  const Sheet* FindSheet(std::string_view name) const;

  // The number of a style, added when new. Style 0 is the default style.
  StyleId AddStyle(const CellStyle& style);
  const CellStyle& StyleOf(StyleId id) const;
  int StyleCount() const { return static_cast<int>(styles_.size()); }
  // The style of a cell (the default style for a missing cell).
  const CellStyle& StyleAt(const Sheet& sheet, int row, int column) const;

  // Frames `range` with `line` on its outer edges, keeping the rest of each
  // edge cell's style.
  void BorderAround(Sheet& sheet, const CellRange& range, BorderLine line);

  // The workbook's default font (name and size of unstyled text).
  std::string defaultFontName = "Arial";
  double defaultFontSize = 10;
  // Dates count from 1904 in the file (the reader converts them to the
  // usual count, so this only tells where a read workbook came from).
  bool dates1904 = false;

 private:
  std::vector<std::unique_ptr<Sheet>> sheets_;
  std::vector<CellStyle> styles_;
  std::unordered_map<CellStyle, StyleId, CellStyleHash> styleIds_;
};

}  // namespace valmor::sheet
