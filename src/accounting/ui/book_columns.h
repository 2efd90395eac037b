#pragma once
// The columns of a book's entry list, shared by the book editor and the
// entry picker (the rows come coloured from FillBookRows).
#include <vector>

#include "platform/widgets/tree_list_columns.h"

namespace valmor::accounting {

// "Nr.", "Datum", "Kode", "Text", "Maß.", "Menge", "Preis", "Gesamt".
std::vector<TTreeColumn> BookColumns();

}  // namespace valmor::accounting
