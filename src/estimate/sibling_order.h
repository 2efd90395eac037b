#pragma once
// Rows of the position and catalogue lists are ordered among their siblings
// by their code in storage form (hidden column kHiddenStorageCode), the
// order in which the stores walk codes. Display codes do not sort the same
// way in every structure (levels without zero fill, letters), so finding a
// row by display code in a list built in storage order would miss rows and
// create duplicates.
#include <string>
#include <string_view>

#include "platform/rows/tree_rows.h"

namespace valmor::estimate {

// The storage form of a code without trailing blanks: the sibling key.
std::string StorageKeyOf(std::string_view code);

// Walks the children of `parent` (top level for nullptr) until the first
// whose storage key is not less than `key`: equal gives that row; greater a
// new row inserted before it; none a new row appended. A new row gets the
// key as hidden storage code and its display form in column 0.
TFoundRow FindOrInsertByStorage(TTreeRows& rows, TTreeNode* parent, std::string_view key);

// Appends a row under `parent` with the key and its display form.
TTreeNode* AppendWithKey(TTreeRows& rows, TTreeNode* parent, std::string_view key);

}  // namespace valmor::estimate
