/*
 * Prints the small project's bill from the header row down, one line per row with its 1-based
 * number. Each non-empty cell appears as its column letter, its formula in brackets and its text
 * or number. It checks nothing and only shows the layout.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "bill_fixture.h"
namespace valmor::testing {
TEST_F(BillWorkbookTest, Dump) {
  SmallProject();
  interchange::BillOptions options;
  auto result = Build(options);
  const sheet::Sheet& s = result.workbook.SheetAt(0);
  for (int row = 77; row < s.RowCount(); ++row) {
    const auto* r = s.FindRow(row);
    if (!r) continue;
    std::cout << row + 1 << ":";
    for (size_t c = 0; c < r->cells.size(); ++c) {
      const auto& cell = r->cells[c];
      if (cell.kind == sheet::CellKind::Empty && cell.Formula().empty()) continue;
      std::cout << " " << char('A' + c) << "=" << (cell.Formula().empty() ? "" : "[" + cell.Formula() + "]")
                << (cell.kind == sheet::CellKind::Text ? cell.text : std::to_string(cell.number));
    }
    std::cout << "\n";
  }
}
}
