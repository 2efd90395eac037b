#pragma once
// The columns of a book's entry list and the colours of its rows, shared by
// the book editor and the entry picker.
#include <vector>

#include "platform/widgets/tree_list_columns.h"

namespace valmor {
class TTreeNode;
}

namespace valmor::accounting {

// "Nr.", "Datum", "Kode", "Text", "Maß.", "Menge", "Preis", "Gesamt".
std::vector<TTreeColumn> BookColumns();

// The text of a row in the colour of the archive that holds its code:
// black for standard texts, green for special positions, blue for project
// texts (white, lime and yellow on a selected row).
void ColourBookRow(TTreeNode& row);

}  // namespace valmor::accounting
