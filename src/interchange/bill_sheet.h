#pragma once
// The tender workbook's sheet while it is being written: its columns, the
// language of its texts and the small steps every part of it repeats
// (a text in a cell, a line merged over the columns, a framed box, a row
// fitted to a long text). Rows are counted as the sheet shows them (row 1
// is the first); the model underneath counts from 0.
#include <string>
#include <string_view>

#include "foundation/bilingual.h"
#include "platform/sheet/workbook.h"

namespace valmor::interchange {

// Columns A to G hold the list; Y and Z are kept at the widths of A:G and
// B:F together, the widths long merged texts are fitted to.
enum BillColumn : int {
  kColA = 0,
  kColB = 1,
  kColC = 2,
  kColD = 3,
  kColE = 4,
  kColF = 5,
  kColG = 6,
  kColY = 24,
  kColZ = 25,
};
inline constexpr double kWidthAtoG = 83;
inline constexpr double kWidthBtoF = 68;
inline constexpr double kSheetFontSize = 8;
// The tallest row a workbook file can hold, in points.
inline constexpr double kMaxRowHeight = 409;

class BillSheet {
 public:
  BillSheet(sheet::Workbook& book, sheet::Sheet& sheet, Language language)
      : book(book), sheet(sheet), language(language) {}

  const std::string& Pick(const TextPair& pair) const {
    return language == Language::German ? pair.german : pair.italian;
  }
  std::string Pick(const char* german, const char* italian) const {
    return language == Language::German ? german : italian;
  }

  // The format a column gives its cells (number format, alignment, wrap);
  // the cells written below start from it, since a cell's own style
  // replaces its column's.
  sheet::CellStyle ColumnStyle(int column) const;
  sheet::StyleId Style(const sheet::CellStyle& style) { return book.AddStyle(style); }

  void Text(int row, int column, std::string text, sheet::StyleId style);
  void Number(int row, int column, double value, sheet::StyleId style);
  void Formula(int row, int column, std::string formula, double cached, sheet::StyleId style);
  void SetStyle(int row, int column, sheet::StyleId style);
  // `text` in the first cell of columns first..last of `row`, merged; every
  // cell of the range gets `style`.
  void MergedText(int row, int first, int last, std::string text, sheet::StyleId style);
  // The range rows firstRow..lastRow, columns first..last merged, every
  // cell in `style`, framed with thin lines.
  void Box(int firstRow, int lastRow, int first, int last, sheet::StyleId style);
  void Height(int row, double points);
  // The height `text` needs wrapped at `width` characters (at the sheet's
  // font size unless given), at most the tallest row.
  void FitRow(int row, std::string_view text, double width, bool bold = false,
              double fontSize = kSheetFontSize);

  sheet::Workbook& book;
  sheet::Sheet& sheet;
  Language language;
};

// "G12" and the like, for the formulas.
std::string Cell(char column, int row);

}  // namespace valmor::interchange
