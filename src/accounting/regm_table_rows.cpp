#include "accounting/regm_table_rows.h"

#include "estimate/text_colours.h"
#include "foundation/formatting.h"

namespace valmor::accounting {
namespace {

void SetTotals(const RegmTable& table, TTreeNode& node, int row) {
  node.SetValue(kRegmColSum, FormatQuantity(table.Sum(row)));
  const bool euro = Display().showEuro;
  node.SetValue(kRegmColTotal, FormatAmount(euro, euro, table.Total(row)));
}

}  // namespace

std::string RegmCellText(double quantity) {
  return quantity == 0 ? std::string() : FormatQuantity(quantity);
}

std::string RegmColumnAmountText(const RegmTable& table, int column) {
  const bool euro = Display().showEuro;
  return FormatAmount(euro, euro, table.ColumnAmount(column));
}

void FillRegmTableRows(const RegmTable& table, TTreeRows& rows) {
  TTreeRowsUpdate update(rows);
  rows.Clear();
  const int count = static_cast<int>(table.Rows().size());
  for (int r = 0; r < count; ++r) {
    const RegmTableRow& row = table.Rows()[static_cast<std::size_t>(r)];
    TTreeNode& node = *rows.Add();
    const bool daywork = row.kind == kRegmDaywork;
    node.FillNew({{kRegmColPosition, row.position},
                  {kRegmColDaywork, daywork ? "X" : ""},
                  {kRegmColRental, daywork ? "" : "X"},
                  {kRegmColUnit, row.unit},
                  {kRegmColPrice, FormatShownAmount(row.entry.euro, row.entry.price)}},
                 {{kRegmHiddenRow, std::to_string(r)}}, 'P');
    // The last column first: the row makes room for all its cells at once.
    if (!row.cells.empty())
      node.SetValue(kRegmColFirstDate + static_cast<int>(row.cells.size()) - 1,
                    RegmCellText(row.cells.back()));
    SetTotals(table, node, r);
    for (std::size_t c = 0; c + 1 < row.cells.size(); ++c)
      if (row.cells[c] != 0)
        node.SetValue(kRegmColFirstDate + static_cast<int>(c), FormatQuantity(row.cells[c]));
    node.SetColors(kRegmColPosition, estimate::ArchiveTextColours(static_cast<int>(row.archive)));
  }
}

void UpdateRegmTableCell(const RegmTable& table, TTreeNode& node, int column) {
  const int row = std::stoi(node.Hidden(kRegmHiddenRow));
  node.SetValue(
      kRegmColFirstDate + column,
      RegmCellText(
          table.Rows()[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)]));
  SetTotals(table, node, row);
}

}  // namespace valmor::accounting
