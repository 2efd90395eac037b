#pragma once
// Column and footer definitions of a tree list.
#include <functional>
#include <string>

#include "platform/rows/tree_rows.h"

namespace valmor {

enum class TColumnKind {
  Text,    // one line: the text up to its first line break
  Memo,    // several lines, wrapped within the row's height
  Number,  // a figure (quantity, price, amount), right-aligned by default
};

enum class TColumnAlign { Default, Left, Right, Center };

struct TTreeColumn {
  std::string caption;  // "German#Italian"
  int width = 100;      // pixels
  TColumnKind kind = TColumnKind::Text;
  TColumnAlign align = TColumnAlign::Default;  // Default: right for Number, else left
  bool editable = false;                       // may be edited in place
  bool hidden = false;                         // kept in the rows, never shown
};

// One cell of the footer row: a fixed caption, or a figure computed from the
// rows whenever they changed (both empty: a blank cell).
struct TFooterCell {
  std::string caption;  // "German#Italian"
  std::function<std::string(const TTreeRows&)> compute;
};

// A caption such as "Gesamt: #Totale:".
TFooterCell FooterCaption(std::string hint);
// The sum of `column` over the rows of `kinds` (see SumColumn) with
// `decimals` decimals.
TFooterCell FooterSum(int column, int decimals, std::string kinds = "P");
// The same sum as an amount in the shown currency (whole lire or euro with
// cents), for columns whose figures are shown in that currency.
TFooterCell FooterAmountSum(int column, std::string kinds = "P");

}  // namespace valmor
