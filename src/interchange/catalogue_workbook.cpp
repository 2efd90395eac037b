/*
 * Exports a text archive as one sheet. StartCatalogueSheet lays out the eight columns and the
 * header row. BuildCatalogueWorkbook then walks the archive's codes and hands each readable entry
 * to AddCatalogueRow, which fills one row from the shared column table. The walk's error text is
 * returned with the number of rows written.
 */
#include "interchange/catalogue_workbook.h"

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "interchange/cell_texts.h"
#include "interchange/list_workbook.h"
#include "interchange/workbook_formats.h"

namespace valmor::interchange {
namespace {

struct CatalogueColumn {
  int width;
  const char* format;
  bool wrap;
  const char* header;
};

// One entry per sheet column, in sheet order: AddCatalogueRow relies on the first seven matching
// its seven texts and on the eighth being the price.
constexpr CatalogueColumn kCatalogueColumns[] = {
    {20, kTextFormat, true, "Kode/Codice"},   {40, kTextFormat, true, "Bezeichnung"},
    {40, kTextFormat, true, "Denominazione"}, {40, kTextFormat, true, "Beschreibung"},
    {40, kTextFormat, true, "Descrizione"},   {10, kTextFormat, true, ""},
    {10, kTextFormat, true, "U.M."},          {20, kAmountFormat, false, "Euro"},
};

sheet::CellStyle StyleOf(const CatalogueColumn& column) {
  sheet::CellStyle style;
  style.numberFormat = column.format;
  style.wrap = column.wrap;
  style.vertical = sheet::VerticalAlign::Top;
  return style;
}

}  // namespace

void StartCatalogueSheet(sheet::Workbook& workbook, sheet::Sheet& sheet) {
  for (size_t i = 0; i < std::size(kCatalogueColumns); ++i) {
    const CatalogueColumn& column = kCatalogueColumns[i];
    const sheet::StyleId style = workbook.AddStyle(StyleOf(column));
    const int c = static_cast<int>(i);
    sheet.SetColumnWidth(c, column.width);
    sheet.SetColumnStyle(c, style);
    // Column F has an empty header, so no text goes there, but its header cell still takes the
    // column style below.
    if (*column.header != '\0') sheet.SetText(0, c, column.header);
    sheet.SetStyle(0, c, style);
  }
}

void AddCatalogueRow(sheet::Workbook& workbook, sheet::Sheet& sheet, int row,
                     const store::TText& text, bool archiveEuro) {
  const std::string texts[] = {
      CodeToDisplay(text.code),   text.shortGerman, text.shortItalian, CrLfToLf(text.longGerman),
      CrLfToLf(text.longItalian), text.unitGerman,  text.unitItalian};
  for (size_t i = 0; i < std::size(texts); ++i) {
    const int c = static_cast<int>(i);
    // An empty text leaves the cell blank; a text longer than a cell can hold is cut.
    if (!texts[i].empty()) sheet.SetText(row, c, FitInCell(texts[i]));
    sheet.SetStyle(row, c, workbook.AddStyle(StyleOf(kCatalogueColumns[i])));
  }
  // The price goes in the column after the last text, index 7, through ToCurrency with the
  // archive's euro flag.
  const int priceColumn = static_cast<int>(std::size(texts));
  sheet.SetNumber(row, priceColumn, ToCurrency(archiveEuro, true, text.price));
  sheet.SetStyle(row, priceColumn, workbook.AddStyle(StyleOf(kCatalogueColumns[priceColumn])));
}

CatalogueExport BuildCatalogueWorkbook(store::TTextDB& texts, store::TextKind kind) {
  CatalogueExport result;
  sheet::Sheet& sheet = result.workbook.AddSheet(FirstSheetName());
  StartCatalogueSheet(result.workbook, sheet);
  const bool euro = texts.EuroOf(kind);
  int row = 1;
  // The walk from the first code on passes the archive's header record
  // over and stops at a damaged record instead of going round.
  for (std::string code = texts.FirstCode(kind); !code.empty() && row < sheet::kMaxRows;
       code = texts.CodeAfter(code, kind)) {
    const std::optional<store::TText> text = texts.Read(code, kind);
    // An entry that cannot be read is left out and not counted; the walk goes on with the next
    // code.
    if (!text) continue;
    AddCatalogueRow(result.workbook, sheet, row++, *text, euro);
    ++result.entries;
  }
  result.walkError = texts.WalkError();
  return result;
}

}  // namespace valmor::interchange
