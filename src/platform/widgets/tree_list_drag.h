#pragma once
// The rows carried by a drag between tree lists, in this program's own
// clipboard format. A drop may come from another window or another running
// copy of the program, so decoding checks every count and length.
#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "platform/rows/tree_node.h"

namespace valmor {

inline constexpr const char* kTreeRowsMimeType = "application/x-valmor-tree-rows";

struct TDraggedRow {
  char kind = 0;
  std::vector<std::string> values;  // shown texts, column by column
  std::vector<std::string> hidden;  // hidden texts, column by column
  bool operator==(const TDraggedRow&) const = default;
};

struct TDraggedRows {
  int sourceTag = 0;  // the dragging list's drag tag: which list it was
  std::vector<TDraggedRow> rows;
  bool operator==(const TDraggedRows&) const = default;
};

// The row as dragged: every value and hidden value it holds.
TDraggedRow DraggedRowOf(const TTreeNode& node);

QByteArray EncodeDraggedRows(const TDraggedRows& rows);
// Nothing when the bytes are not a complete set of dragged rows.
std::optional<TDraggedRows> DecodeDraggedRows(const QByteArray& bytes);

}  // namespace valmor
