/*
 * Builds a list export's workbook: BuildListWorkbook adds one sheet and hands it to the generic or
 * the STR filler. The generic filler first makes one style per list column, writes the captions to
 * row 0, then one sheet row per kept list row from row 1 on. For each cell it chooses between long
 * text, formula, number and plain text. Only cells that hold something get a style.
 */
#include "interchange/list_workbook.h"

#include <algorithm>

#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "interchange/cell_texts.h"
#include "interchange/workbook_formats.h"

namespace valmor::interchange {
namespace {

// Text of nothing but whitespace gives an empty view, which the callers treat as no figure.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The style of each sheet column (index 0 is column A): right-aligned list
// columns show two decimals, the text column wraps.
std::vector<sheet::StyleId> GenericColumnStyles(sheet::Workbook& workbook, const ExportedList& list,
                                                const ListExportOptions& options) {
  std::vector<sheet::StyleId> styles;
  for (size_t i = 0; i < list.columns.size(); ++i) {
    sheet::CellStyle style;
    if (list.columns[i].rightAligned) style.numberFormat = kAmountFormat;
    // textColumn counts from 1, the index i from 0.
    if (static_cast<int>(i) + 1 == options.textColumn) style.wrap = true;
    styles.push_back(workbook.AddStyle(style));
  }
  return styles;
}

}  // namespace

std::string FirstSheetName() { return UiText("Tabelle1", "Foglio1"); }

// Integer arithmetic: e.g. 150 pixels give 20 and 80 give 10; negative widths count as 0.
int SheetWidthOf(int pixels) { return std::max(pixels, 0) * 10 / 75; }

sheet::Workbook BuildListWorkbook(const ExportedList& list, const ListExportOptions& options) {
  sheet::Workbook workbook;
  sheet::Sheet& sheet = workbook.AddSheet(FirstSheetName());
  if (options.layout == ListLayout::kStr) {
    FillStrList(workbook, sheet, list, options.positionsOnly);
  } else {
    FillGenericList(workbook, sheet, list, options);
  }
  return workbook;
}

void FillGenericList(sheet::Workbook& workbook, sheet::Sheet& sheet, const ExportedList& list,
                     const ListExportOptions& options) {
  const std::vector<sheet::StyleId> styles = GenericColumnStyles(workbook, list, options);
  const int columns = static_cast<int>(list.columns.size());
  // Row 1: the captions; the columns get their widths and looks.
  for (int i = 0; i < columns; ++i) {
    sheet.SetColumnWidth(i, SheetWidthOf(list.columns[i].width));
    sheet.SetColumnStyle(i, styles[i]);
    sheet.SetText(0, i, FitInCell(list.columns[i].caption));
    sheet.SetStyle(0, i, styles[i]);
  }
  // A textColumn or formulaColumn of 0 gives index -1, which no column matches; when both name the
  // same column, the text column wins.
  const int textIndex = options.textColumn - 1;
  const int formulaIndex =
      options.useFormula && !options.formulaPattern.empty() ? options.formulaColumn - 1 : -1;
  const size_t count = list.rows.size();
  int sheetRow = 1;
  for (size_t n = 0; n < count; ++n) {
    const ExportedRow& row = list.rows[options.backwards ? count - 1 - n : n];
    // The filter runs before the limit check, so rows left out use no sheet row.
    if (options.positionsOnly && !IsPositionKind(row.kind)) continue;
    if (sheetRow >= sheet::kMaxRows) break;  // the sheet is full
    for (int i = 0; i < columns; ++i) {
      // A row with fewer cells than columns shows empty text in the rest.
      const std::string_view shown =
          i < static_cast<int>(row.cells.size()) ? std::string_view(row.cells[i]) : "";
      if (i == textIndex) {
        std::string text = WithoutCarriageReturns(shown);
        if (options.textLength > 0) {
          text = FirstCharacters(text, static_cast<size_t>(options.textLength));
        }
        if (!text.empty()) sheet.SetText(sheetRow, i, FitInCell(std::move(text)));
      } else if (i == formulaIndex) {
        // A row without a figure here (a heading) keeps its cell empty, as
        // an empty figure does; the formula's first result is the figure
        // the list shows.
        const std::string_view value = Trimmed(shown);
        if (!value.empty()) {
          // sheetRow is 0-based and the pattern's "%d" wants the 1-based row, hence + 1; e.g. the
          // first data row gets "=D2*E2".
          sheet.SetFormula(sheetRow, i, FormulaForRow(options.formulaPattern, sheetRow + 1),
                           ParseAmount(value));
        }
      } else if (list.columns[i].rightAligned) {
        const std::string_view value = Trimmed(shown);
        if (!value.empty()) sheet.SetNumber(sheetRow, i, ParseAmount(value));
      } else if (!shown.empty()) {
        sheet.SetText(sheetRow, i, FitInCell(std::string(shown)));
      }
      // Only cells written above get the column's style, so empty cells stay blank.
      if (const sheet::Cell* cell = sheet.Find(sheetRow, i)) {
        if (cell->kind != sheet::CellKind::Empty) sheet.SetStyle(sheetRow, i, styles[i]);
      }
    }
    ++sheetRow;
  }
}

}  // namespace valmor::interchange
