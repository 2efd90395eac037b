/*
 * Extends the bill workbook fixture with a builder that turns the fixture's source, description
 * and project path into an annex C1 workbook, and with lookups into its sheets by cell names such
 * as "C12". Sheets are picked by language through the annex sheet names and are dereferenced
 * without a check. A cell name is parsed into a zero-based row and column before the sheet is
 * searched; an unparsable name counts as a missing cell in every lookup except Style.
 */
#pragma once
// The small project of the tender workbook tests turned into annex C1
// workbooks, with helpers reading cells of either sheet by name.
#include <string>

#include "bill_fixture.h"
#include "interchange/annex_workbook.h"

namespace valmor::testing {

class AnnexWorkbookTest : public BillWorkbookTest {
 protected:
  interchange::AnnexResult BuildAnnex(const interchange::AnnexOptions& options) {
    interchange::BillProject project{source_, description_, project_.string()};
    return interchange::BuildAnnexWorkbook(options, project);
  }

  static const sheet::Sheet& SheetOf(const interchange::AnnexResult& result, bool german) {
    return *result.workbook.FindSheet(german ? interchange::kAnnexGermanSheet
                                             : interchange::kAnnexItalianSheet);
  }
  static const sheet::Cell* CellAt(const sheet::Sheet& sheet, const std::string& name) {
    const auto at = sheet::ParseCellName(name);
    return at ? sheet.Find(at->row, at->column) : nullptr;
  }
  static std::string TextAt(const sheet::Sheet& sheet, const std::string& name) {
    const sheet::Cell* cell = CellAt(sheet, name);
    return cell ? cell->text : std::string();
  }
  static double NumberAt(const sheet::Sheet& sheet, const std::string& name) {
    const sheet::Cell* cell = CellAt(sheet, name);
    // -12345 marks a missing cell so that it cannot be taken for an expected value such as 0.
    return cell ? cell->number : -12345;
  }
  static std::string FormulaAt(const sheet::Sheet& sheet, const std::string& name) {
    const sheet::Cell* cell = CellAt(sheet, name);
    return cell ? cell->Formula() : std::string();
  }
  static const sheet::CellStyle& Style(const interchange::AnnexResult& result,
                                       const sheet::Sheet& sheet, const std::string& name) {
    const auto at = sheet::ParseCellName(name);
    return result.workbook.StyleAt(sheet, at->row, at->column);
  }
  // The first row whose column C begins with `text`; 0 when none.
  static int RowOf(const sheet::Sheet& sheet, const std::string& text) {
    for (int row = 0; row < sheet.RowCount(); ++row) {
      const sheet::Cell* cell = sheet.Find(row, 2);
      // rfind at position 0 is a prefix test; the row returned is 1-based so it can be joined
      // straight into a name such as "C" + row, which leaves 0 free to mean not found.
      if (cell && cell->text.rfind(text, 0) == 0) return row + 1;
    }
    return 0;
  }
};

}  // namespace valmor::testing
