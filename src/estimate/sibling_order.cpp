/*
 * Keeps the children of a tree row ordered by storage key. StorageKeyOf normalises a code,
 * FindOrInsertByStorage finds or places a row among a parent's children, and AppendWithKey adds
 * one at the end. Each new row gets its key in the hidden column and the display code in the code
 * column.
 */
#include "estimate/sibling_order.h"

#include "estimate/list_columns.h"
#include "foundation/active_code_structure.h"

namespace valmor::estimate {

std::string StorageKeyOf(std::string_view code) {
  std::string key = CodeToStorage(code);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

namespace {

void Label(TTreeNode& row, std::string_view key) {
  row.SetHidden(kHiddenStorageCode, std::string(key));
  row.SetValue(kColCode, CodeToDisplay(key));
}

}  // namespace

TFoundRow FindOrInsertByStorage(TTreeRows& rows, TTreeNode* parent, std::string_view key) {
  const int count = rows.ChildCount(parent);
  // Lists are mostly filled in code order: a key after the last row appends.
  if (count > 0 && rows.ChildAt(parent, count - 1)->Hidden(kHiddenStorageCode) < key) {
    return {AppendWithKey(rows, parent, key), TFindOrInsert::Appended};
  }
  for (int i = 0; i < count; ++i) {
    TTreeNode* child = rows.ChildAt(parent, i);
    const std::string& childKey = child->Hidden(kHiddenStorageCode);
    if (childKey < key) continue;
    if (childKey == key) return {child, TFindOrInsert::Existing};
    // The first larger key marks the place. Example: children 01 and 03 with key 02: 01 is passed,
    // and the new row goes in at index 1, before 03.
    TTreeNode* row = rows.Insert(parent, i);
    Label(*row, key);
    return {row, TFindOrInsert::InsertedBefore};
  }
  return {AppendWithKey(rows, parent, key), TFindOrInsert::Appended};
}

TTreeNode* AppendWithKey(TTreeRows& rows, TTreeNode* parent, std::string_view key) {
  TTreeNode* row = rows.Add(parent);
  Label(*row, key);
  return row;
}

}  // namespace valmor::estimate
