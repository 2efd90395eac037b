#pragma once
// A small project for the tender workbook tests, made by code: two main
// categories with ordinary positions and one safety position, a project
// description, and the workbook built over them.
#include <string>

#include "estimate/estimate_fixture.h"
#include "interchange/bill_workbook.h"
#include "platform/sheet/cell_address.h"

namespace valmor::testing {

class BillWorkbookTest : public estimate::EstimateTest {
 protected:
  // 01 ERDARBEITEN: 10 m³ at 12,00 (catalogue 10,00) and 3 m at 5,00 with a
  // text beginning with "="; a position of quantity 0. 02 BETONARBEITEN: 2
  // m² at 250,00 and the safety position 02.01.01.02 (1 × 100,00).
  void SmallProject() {
    Text("01", "ERDARBEITEN", "MOVIMENTI DI TERRA");
    Text("01.01", "Aushub", "Scavi");
    Text("01.01.01", "Baugrube", "Scavo di fondazione");
    Text("01.01.01.01", "Aushub in Erdreich", "Scavo in terreno", "m³", 10);
    Text("01.01.01.02", "=SUMME(A1:A2) bleibt Text", "=SOMMA resta testo", "m", 5);
    Text("01.01.01.03", "Leer", "Vuoto", "m", 5);
    Text("02", "BETONARBEITEN", "OPERE IN CALCESTRUZZO");
    Text("02.01", "Beton", "Calcestruzzo");
    Text("02.01.01", "Ortbeton", "Getti in opera");
    Text("02.01.01.01", "Wände", "Pareti", "m²", 250);
    Text("02.01.01.02", "Gerüst", "Ponteggio", "pauschal", 100);
    Put("01.01.01.01", 12, {"=2*5"});
    Put("01.01.01.02", 5, {"=3"});
    Put("01.01.01.03", 5, {});
    Put("02.01.01.01", 250, {"=2"});
    Put("02.01.01.02", 100, {"=1"});
    massen_.SafetyAdd("02010102", 100);
    description_.tit1it = "Lavori di prova";
    description_.tit1ge = "Probearbeiten";
    description_.projkode = "0815";
    description_.datum = {2025, 3, 4};
  }

  interchange::BillResult Build(const interchange::BillOptions& options) {
    interchange::BillProject project{source_, description_, project_.string()};
    return interchange::BuildBillWorkbook(options, project);
  }

  static const sheet::Cell* At(const interchange::BillResult& result, const std::string& name) {
    const auto at = sheet::ParseCellName(name);
    return at ? result.workbook.SheetAt(0).Find(at->row, at->column) : nullptr;
  }
  static std::string TextAt(const interchange::BillResult& result, const std::string& name) {
    const sheet::Cell* cell = At(result, name);
    return cell ? cell->text : std::string();
  }
  static double NumberAt(const interchange::BillResult& result, const std::string& name) {
    const sheet::Cell* cell = At(result, name);
    return cell ? cell->number : -12345;
  }
  static std::string FormulaAt(const interchange::BillResult& result, const std::string& name) {
    const sheet::Cell* cell = At(result, name);
    return cell ? cell->Formula() : std::string();
  }
  // The first row (as the sheet counts) whose column C begins with `text`;
  // 0 when none.
  static int RowOf(const interchange::BillResult& result, const std::string& text) {
    const sheet::Sheet& sheet = result.workbook.SheetAt(0);
    for (int row = 0; row < sheet.RowCount(); ++row) {
      const sheet::Cell* cell = sheet.Find(row, 2);
      if (cell && cell->text.rfind(text, 0) == 0) return row + 1;
    }
    return 0;
  }

  shell::Description description_;
};

}  // namespace valmor::testing
