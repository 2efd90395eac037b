// The STR layout of the list export: seven fixed columns, headers as the
// receiving program knows them.
#include "foundation/formatting.h"
#include "interchange/cell_texts.h"
#include "interchange/list_workbook.h"
#include "interchange/workbook_formats.h"

namespace valmor::interchange {
namespace {

struct StrColumn {
  int width;
  const char* format;
  bool wrap;
  const char* header;
};

// The headers keep their line ends exactly as the receiving program's
// template has them.
constexpr StrColumn kStrColumns[] = {
    {10, kWholeFormat, false, "Nr\r\nN° ord."},
    {20, kTextFormat, true, "Kode\rCodice Art."},
    {40, kTextFormat, true, "Beschreibung\nDescrizione"},
    {10, kTextFormat, true, "Maßeinheit\n\run. di mis."},
    {20, kAmountFormat, false, "quantità"},
    {20, kAmountFormat, false, "prezzo unitario"},
    {20, kAmountFormat, false, "importo"},
};

// List columns the STR rows take their texts and figures from.
constexpr int kListCode = 0;
constexpr int kListText = 1;
constexpr int kListUnit = 2;
constexpr int kListQuantity = 3;
constexpr int kListPrice = 4;
constexpr int kListTotal = 5;

const std::string& CellOf(const ExportedRow& row, int column) {
  static const std::string empty;
  return column < static_cast<int>(row.cells.size()) ? row.cells[column] : empty;
}

double FigureOf(const ExportedRow& row, int column) { return ParseAmount(CellOf(row, column)); }

}  // namespace

void FillStrList(sheet::Workbook& workbook, sheet::Sheet& sheet, const ExportedList& list,
                 bool positionsOnly) {
  sheet::StyleId styles[std::size(kStrColumns)];
  for (size_t i = 0; i < std::size(kStrColumns); ++i) {
    const StrColumn& column = kStrColumns[i];
    sheet::CellStyle style;
    style.numberFormat = column.format;
    style.wrap = column.wrap;
    styles[i] = workbook.AddStyle(style);
    const int c = static_cast<int>(i);
    sheet.SetColumnWidth(c, column.width);
    sheet.SetColumnStyle(c, styles[i]);
    sheet.SetText(0, c, column.header);
    sheet.SetStyle(0, c, styles[i]);
  }
  const auto text = [&](int row, int column, const std::string& value) {
    if (value.empty()) return;
    sheet.SetText(row, column, FitInCell(value));
    sheet.SetStyle(row, column, styles[column]);
  };
  const auto number = [&](int row, int column, double value) {
    sheet.SetNumber(row, column, value);
    sheet.SetStyle(row, column, styles[column]);
  };
  int sheetRow = 1;
  int running = 0;
  for (const ExportedRow& row : list.rows) {
    const bool position = IsPositionKind(row.kind);
    if (positionsOnly && !position) continue;
    if (sheetRow >= sheet::kMaxRows) break;  // the sheet is full
    text(sheetRow, 1, CellOf(row, kListCode));
    text(sheetRow, 2, CellOf(row, kListText));
    if (position) {
      number(sheetRow, 0, ++running);
      text(sheetRow, 3, CellOf(row, kListUnit));
      // Each figure under its header: quantity, unit price, amount.
      number(sheetRow, 4, FigureOf(row, kListQuantity));
      number(sheetRow, 5, FigureOf(row, kListPrice));
      number(sheetRow, 6, FigureOf(row, kListTotal));
    }
    ++sheetRow;
  }
}

}  // namespace valmor::interchange
