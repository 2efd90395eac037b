#pragma once
// The catalogue export: every entry of a text archive, headings included,
// in key order, one row each in eight columns: code, the German and the
// Italian short text, the German and the Italian long text, the two units
// and the price in euro.
#include <string>

#include "platform/sheet/workbook.h"
#include "store/text_db.h"
#include "store/text_record.h"

namespace valmor::interchange {

// Row 1 (headers) and the column settings of the catalogue sheet.
void StartCatalogueSheet(sheet::Workbook& workbook, sheet::Sheet& sheet);

// Writes one entry into sheet row `row` (from 1); `archiveEuro` says
// whether the archive's prices are euro or lire.
void AddCatalogueRow(sheet::Workbook& workbook, sheet::Sheet& sheet, int row,
                     const store::TText& text, bool archiveEuro);

struct CatalogueExport {
  sheet::Workbook workbook;
  int entries = 0;
  // The walk stopped at a damaged record (the store names it); the rows
  // before it are written.
  std::string walkError;
};

// The archive open in the store as `kind`, from its first code on.
CatalogueExport BuildCatalogueWorkbook(store::TTextDB& texts, store::TextKind kind);

}  // namespace valmor::interchange
