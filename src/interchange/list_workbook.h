#pragma once
// The workbook of a list export, in one of two layouts:
//
// Generic: one sheet column per list column (row 1 the captions, widths
// from the widths on screen, figures as numbers with two decimals), one
// sheet row per exported list row. The long-text column wraps and may be
// cut; the total column may be written as a formula.
//
// STR: the fixed seven columns in which an estimate is handed to the STR
// program: running number, code, text, unit, quantity, unit price, amount.
#include <string>

#include "interchange/exported_list.h"
#include "platform/sheet/workbook.h"

namespace valmor::interchange {

enum class ListLayout { kGeneric, kStr };

struct ListExportOptions {
  ListLayout layout = ListLayout::kGeneric;
  // Sheet column (from 1) of the long text; 0 for none. Generic only.
  int textColumn = 0;
  // Characters of the long text kept; 0 keeps it whole. Generic only.
  int textLength = 0;
  // Only rows of kind "P" and rows whose kind begins with "M".
  bool positionsOnly = false;
  // Rows from the last to the first. Generic only.
  bool backwards = false;
  // Sheet column (from 1) that gets `formulaPattern` ("=D%d*E%d", each "%d"
  // the sheet row) when `useFormula` is set; 0 for none. Generic only.
  int formulaColumn = 0;
  std::string formulaPattern;
  bool useFormula = false;
};

// The list's sheet under the name a new workbook gives its first sheet in
// the dialogue language ("Tabelle1" / "Foglio1").
sheet::Workbook BuildListWorkbook(const ExportedList& list, const ListExportOptions& options);

// The name of a new workbook's first sheet in the dialogue language.
std::string FirstSheetName();

// Pixel width on screen to sheet column width: pixels x 10 / 75, whole.
int SheetWidthOf(int pixels);

// The layouts one by one (BuildListWorkbook picks by options.layout).
void FillGenericList(sheet::Workbook& workbook, sheet::Sheet& sheet, const ExportedList& list,
                     const ListExportOptions& options);
void FillStrList(sheet::Workbook& workbook, sheet::Sheet& sheet, const ExportedList& list,
                 bool positionsOnly);

}  // namespace valmor::interchange
