#pragma once
// The estimate list worked out on two threads at once, for lists of tens of
// thousands of positions: one walks the positions table, works out each
// position's quantity and makes the rows' keys, headings and base rows; the
// calling thread reads every row's catalogue entry from the text archives
// and takes the finished rows in list order (into the tree, or into the
// command line's text). Each table is touched by one thread only, and
// nothing but the calling thread speaks to the user or changes a table.
#include <string>
#include <string_view>

#include "estimate/list_source.h"

namespace valmor::estimate {

// A position's amounts as its row shows them.
struct TListedAmounts {
  std::string_view quantity;  // FormatQuantity
  std::string_view price;     // unit price in the shown currency
  std::string_view total;     // unit price x quantity in the shown currency
  std::string_view variant;   // the variant number
};

// One row of the estimate list, complete but for its place in the tree: a
// heading (kKindHeading) opens the branch of its depth, a base row
// (kKindBaseText) or a position row (kKindPosition) goes under the deepest
// heading open. The texts live as long as the call that hands the row on.
struct TListedRow {
  char kind = 0;
  size_t depth = 0;      // of a heading: 0 for the top level
  bool hasText = false;  // a catalogue archive holds the code
  std::string_view key;  // storage key
  std::string_view code;  // display code
  std::string_view text;  // long text in the text language
  std::string_view unit;
  std::string_view textKind;  // the number of the archive that holds the text
  std::string_view shortText;
};

// Takes the rows of a threaded fill, in list order, on the calling thread.
class TListedRowSink {
 public:
  virtual ~TListedRowSink() = default;
  // `amounts` is the position's for a position row, else nullptr.
  virtual void Take(const TListedRow& row, const TListedAmounts* amounts) = 0;
  // Why the first position whose measurement text could not be read was
  // not read (its amounts are marked); set by the fill, empty when none.
  std::string unreadable;
};

// Whether the machine has the processors for FillPositionListOnThreads.
bool ListFillCanUseThreads();

// Hands the rows of `variant`'s estimate list to `sink`, exactly the rows
// the walk on one thread makes (headings, base rows, positions). False when
// the walk met a position held twice: that needs the repair, which asks the
// user, so the caller drops what it took and fills on its own thread
// instead.
bool FillPositionListOnThreads(int variant, TListSource& source, TListedRowSink& sink);

}  // namespace valmor::estimate
