#include "accounting/regm_table_rows.h"

#include <memory>

#include "estimate/text_colours.h"
#include "foundation/formatting.h"

namespace valmor::accounting {
namespace {

std::string CellText(double quantity) {
  return quantity == 0 ? std::string() : FormatQuantity(quantity);
}

void SetTotals(const RegmTable& table, bool showEuro, TTreeNode& node, int row) {
  node.SetValue(kRegmColSum, FormatQuantity(table.Sum(row)));
  node.SetValue(kRegmColTotal, FormatAmount(showEuro, showEuro, table.Total(row)));
}

// Writes every text of row `r` into a row just added, with nothing in it
// yet, in the display currency `showEuro`.
void WriteRow(const RegmTable& table, bool showEuro, int r, TTreeNode& node) {
  const RegmTableRow& row = table.Rows()[static_cast<std::size_t>(r)];
  const bool daywork = row.kind == kRegmDaywork;
  node.FillNew({{kRegmColPosition, row.position},
                {kRegmColDaywork, daywork ? "X" : ""},
                {kRegmColRental, daywork ? "" : "X"},
                {kRegmColUnit, row.unit},
                {kRegmColPrice, FormatAmount(row.entry.euro, showEuro, row.entry.price)}},
               {{kRegmHiddenRow, std::to_string(r)}}, 'P');
  // The last column first: the row makes room for all its cells at once.
  if (!row.cells.empty())
    node.SetValue(kRegmColFirstDate + static_cast<int>(row.cells.size()) - 1,
                  CellText(row.cells.back()));
  SetTotals(table, showEuro, node, r);
  for (std::size_t c = 0; c + 1 < row.cells.size(); ++c)
    if (row.cells[c] != 0)
      node.SetValue(kRegmColFirstDate + static_cast<int>(c), FormatQuantity(row.cells[c]));
  node.SetColors(kRegmColPosition, estimate::ArchiveTextColours(static_cast<int>(row.archive)));
}

// The table as it was filled into the rows: a row's texts are written when
// the grid first reads them, so opening a table with many dates formats the
// cells of the rows shown, not of every row.
class RegmRowSource : public TRowSource {
 public:
  explicit RegmRowSource(const RegmTable& table) : table_(table), showEuro_(Display().showEuro) {}
  void Fill(std::size_t key, TTreeNode& row) const override {
    WriteRow(table_, showEuro_, static_cast<int>(key), row);
  }

 private:
  const RegmTable table_;
  const bool showEuro_;
};

}  // namespace

std::string RegmCellText(double quantity) { return CellText(quantity); }

std::string RegmColumnAmountText(const RegmTable& table, int column) {
  const bool euro = Display().showEuro;
  return FormatAmount(euro, euro, table.ColumnAmount(column));
}

void FillRegmTableRows(const RegmTable& table, TTreeRows& rows) {
  TTreeRowsUpdate update(rows);
  rows.Clear();
  rows.SetRowSource(std::make_shared<RegmRowSource>(table));
  const std::size_t count = table.Rows().size();
  for (std::size_t r = 0; r < count; ++r) rows.Add()->FillOnDemand(r, 'P');
}

void UpdateRegmTableCell(const RegmTable& table, TTreeNode& node, int column) {
  const int row = std::stoi(node.Hidden(kRegmHiddenRow));
  node.SetValue(
      kRegmColFirstDate + column,
      CellText(
          table.Rows()[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)]));
  SetTotals(table, Display().showEuro, node, row);
}

}  // namespace valmor::accounting
