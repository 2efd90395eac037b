/*
 * Builds the annex workbook for a project. When there is no code to list, it holds only an Italian
 * sheet with the head, beeps and shows a status text. Otherwise it adds the German and Italian
 * sheets and writes each one through the head, the list and the closing, then limits printing and
 * sets protection for each.
 */
#include "interchange/annex_workbook.h"

#include "foundation/active_code_structure.h"
#include "interchange/annex_closing.h"
#include "interchange/annex_layout.h"
#include "interchange/annex_works.h"

namespace valmor::interchange {
namespace {

void FinishSheet(sheet::Sheet& sheet, const AnnexOptions& options) {
  sheet.page.printArea = sheet::CellRange::Columns(kColA, kColG);
  // An empty password leaves the sheet unprotected.
  if (!options.password.empty()) {
    sheet.protection.on = true;
    sheet.protection.password = options.password;
  }
}

}  // namespace

std::string AnnexFileSuffix(Language language) {
  return language == Language::German ? "_beilageC1.xlsx" : "_allegatoC1.xlsx";
}

AnnexResult BuildAnnexWorkbook(const AnnexOptions& options, BillProject& project) {
  AnnexResult result;
  Interaction& ui = project.list.ui;
  SetSuppressTrailingZeros(true);

  if (!AnnexHasCode(options, project)) {
    sheet::Sheet& italian = result.workbook.AddSheet(kAnnexItalianSheet);
    BillSheet out(result.workbook, italian, Language::Italian);
    WriteAnnexHead(out, project.description);
    FinishSheet(italian, options);
    result.noPosition = true;
    ui.Beep();
    ui.SetStatusText(UiText("Keine Position gefunden", "Nessuna voce trovata"));
    return result;
  }

  // The German sheet comes first in the workbook; the Italian one is
  // written first and reports what cannot be read.
  sheet::Sheet& german = result.workbook.AddSheet(kAnnexGermanSheet);
  sheet::Sheet& italian = result.workbook.AddSheet(kAnnexItalianSheet);
  // Each pass overwrites positionRows and tenderAmount, so the result keeps the values of the
  // German sheet, which is written last.
  for (auto [sheet, language] :
       {std::pair{&italian, Language::Italian}, std::pair{&german, Language::German}}) {
    BillSheet out(result.workbook, *sheet, language);
    WriteAnnexHead(out, project.description);
    // The flag is true only for the Italian pass.
    const AnnexTotals totals = WriteAnnexList(out, options, project, language == Language::Italian);
    WriteAnnexClosing(out, totals);
    FinishSheet(*sheet, options);
    result.positionRows = totals.positionRows;
    result.tenderAmount = totals.tender;
  }
  // Clears the status text once both sheets are written.
  ui.SetStatusText("");
  return result;
}

}  // namespace valmor::interchange
