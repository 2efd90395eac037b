/*
 * Turns a tree list's rows and a caption string into the ExportedList the list exports write, and
 * picks out position rows by their kind.
 */
#include "interchange/exported_list.h"

#include <string_view>

namespace valmor::interchange {

ExportedList ListFromRows(const TTreeRows& rows, std::vector<ExportedColumn> columns,
                          int kindColumn) {
  ExportedList list;
  list.columns = std::move(columns);
  list.rows.reserve(rows.NodeCount());
  const int count = static_cast<int>(list.columns.size());
  rows.ForEach([&](TTreeNode& node) {
    ExportedRow row;
    row.kind = node.Value(kindColumn);
    // The node's kind letter stands in only when the kind column is empty and the letter is not 0.
    if (row.kind.empty() && node.Kind() != 0) row.kind.assign(1, node.Kind());
    row.cells.reserve(static_cast<size_t>(count));
    // Each row gets exactly one cell per column, whatever else the node holds.
    for (int column = 0; column < count; ++column) row.cells.push_back(node.Value(column));
    list.rows.push_back(std::move(row));
  });
  return list;
}

std::vector<ExportedColumn> ColumnsFromCaptions(const std::string& captions,
                                                const std::vector<int>& widths,
                                                int firstRightAligned, bool german) {
  static constexpr std::string_view kSeparator = "£";
  std::vector<ExportedColumn> columns;
  std::string_view rest = captions;
  // Each separated part makes one column, so an empty string still gives one column with an empty
  // caption; e.g. "Menge#Quantità£Preis" gives "Quantità" and "Preis" in Italian.
  for (size_t index = 0;; ++index) {
    const size_t end = rest.find(kSeparator);
    const std::string_view hint = rest.substr(0, end);
    const size_t hash = hint.find('#');
    ExportedColumn column;
    if (hash == std::string_view::npos) {
      column.caption = hint;
    } else {
      column.caption = german ? hint.substr(0, hash) : hint.substr(hash + 1);
    }
    // Columns beyond the widths given get 100; a negative firstRightAligned aligns none right.
    column.width = index < widths.size() ? widths[index] : 100;
    column.rightAligned = firstRightAligned >= 0 && static_cast<int>(index) >= firstRightAligned;
    columns.push_back(std::move(column));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + kSeparator.size());
  }
  return columns;
}

bool IsPositionKind(const std::string& kind) { return kind == "P" || kind.starts_with('M'); }

}  // namespace valmor::interchange
