#pragma once
// The estimate list of one variant: heading rows ("T") for every chapter,
// sub-chapter and title above a position, one base row ("M") before the
// positions that share a code without suffix letter, and the position rows
// ("P") with text, unit, quantity, unit price and total. Siblings are kept
// in ascending storage-code order (hidden column kHiddenStorageCode), the
// order in which the positions store lists them, so that a row inserted
// after an edit lands where a full build would have put it.
#include <string>
#include <string_view>

#include "estimate/list_columns.h"
#include "estimate/list_source.h"
#include "platform/rows/tree_rows.h"

namespace valmor::estimate {

// Clears `rows` and fills them with the positions of `variant` that pass
// the label filter `labelFilter` ("" for none), in one walk in code order.
// An invalid filter shows "Fehler in der Kürzelangabe" and returns false
// before anything is cleared. Each position is read in the same step of the
// walk that lists it (TMassenDB::ReadNextListed), so a listed position is
// always read. A measurement text with faulty lines is read with the lines
// that evaluate: the position is listed and counts in every sum.
//
// With more than one processor the positions are walked on a thread of
// their own while the calling thread reads the catalogue entries and makes
// the rows; only the calling thread asks the user anything or changes a
// table.
bool BuildPositionList(TTreeRows& rows, int variant, TListSource& source,
                       std::string_view labelFilter = {});
// BuildPositionList on the calling thread alone, as on a machine with one
// processor: the same rows.
bool BuildPositionListOneThread(TTreeRows& rows, int variant, TListSource& source,
                                std::string_view labelFilter = {});

struct TInsertedPosition {
  TTreeNode* node = nullptr;  // the position row; nullptr when it cannot be read
  bool created = false;       // the row was new
};

// After a position of `variant` was written: finds or creates its row (and
// the heading rows above it and its base row), refreshes its quantity, unit
// price and total. Only the branch of the code is touched.
TInsertedPosition InsertPositionNode(std::string_view code, int variant, TTreeRows& rows,
                                     TListSource& source);

// After the annotation of a position changed (it became or stopped being a
// safety position or a new price, or its number changed): its row, when the
// list has one, gets its text and amounts again. Returns the row or nullptr.
TTreeNode* RefreshPositionNode(std::string_view code, int variant, TTreeRows& rows,
                               TListSource& source);

// After a position was deleted: removes its row, its base row when no other
// position with the same base code remains, and every heading left without
// children, upwards. False (nothing removed) for a code without a position
// row, or a row with children or of kind "M".
bool RemovePositionNode(std::string_view code, TTreeRows& rows);

// The first row, depth first, whose column 0 equals the display form of
// `code` (any entry form); nullptr when none. Selecting it is the window's.
TTreeNode* FindNodeByCode(std::string_view code, const TTreeRows& rows);

// The sum over the "P" and "S" rows of the number in `column` times the
// number in column 5, both read back from the shown text.
double SumPriceWeighted(const TTreeRows& rows, int column);

// The list as text, one line per row in depth-first order: kind letter,
// code, short text, unit, quantity, unit price and total, separated by tabs.
std::string PositionListText(const TTreeRows& rows);
// The text PositionListText gives of the list BuildPositionList makes of
// `variant`, into `out`, written straight from the walk where the threads
// can be used (no tree is made). False, with `out` empty, where
// BuildPositionList returns false.
bool PositionListTextOf(std::string& out, int variant, TListSource& source);

// The footer of the estimate list: SumColumn(rows, kColTotal), the sum of
// the totals as shown, formatted in the shown currency; kUnreadableMark
// when a position's quantity could not be read.
std::string FooterTotal(const TTreeRows& rows);

}  // namespace valmor::estimate
