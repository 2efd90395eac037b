/*
 * Builds the tender sheet in a fixed order: sheet setup, cover, offer form, positions from the
 * first list row, the optional safety section, then the closing only when position rows were
 * written, and last the preamble. The result carries the workbook, the position-row count and the
 * no-position flag.
 */
#include "interchange/bill_workbook.h"

#include "interchange/bill_closing.h"
#include "interchange/bill_front.h"
#include "interchange/bill_positions.h"
#include "shell/remark_texts.h"

namespace valmor::interchange {

BillResult BuildBillWorkbook(const BillOptions& options, BillProject& project) {
  BillResult result;
  sheet::Sheet& sheet = result.workbook.AddSheet(kBillSheetName);
  BillSheet out(result.workbook, sheet, options.language);
  Interaction& ui = project.list.ui;

  SetUpBillSheet(out);
  WriteBillCover(out, project.description);
  WriteOfferForm(out);

  BillTotals totals = WriteBillPositions(out, options, project, kBillFirstListRow);
  if (options.safetySeparate) WriteSafetySection(out, options, project, totals);
  // Tested after the safety section, so safety rows alone are enough to get the closing and no
  // beep.
  if (totals.positionRows == 0) {
    result.noPosition = true;
    ui.Beep();
    ui.SetStatusText(UiText("Keine Position gefunden", "Nessuna voce trovata"));
  } else {
    WriteBillClosing(out, totals);
    ui.SetStatusText("");
  }
  result.positionRows = totals.positionRows;

  // The preamble (index 2: the bill of quantities' preliminary remark).
  WriteBillPreamble(out, shell::GetRemark(project.projectFolder, 2, false, ui));

  sheet.page.printArea = sheet::CellRange::Columns(kColA, kColG);
  if (!options.password.empty()) {
    sheet.protection.on = true;
    sheet.protection.password = options.password;
  }
  return result;
}

}  // namespace valmor::interchange
