#pragma once
// Filling a row from the catalogue entry of its code.
#include <string>
#include <string_view>

#include "estimate/list_columns.h"
#include "estimate/list_source.h"
#include "platform/rows/tree_node.h"

namespace valmor::estimate {

struct TRowFromText {
  char kind = 0;                // kind letter for column 10 and the row; 0 for none
  int priceColumn = kColPrice;  // where a non-heading row shows the entry's price
  bool withAnnotation = false;  // "SIC n" / "NP n" line before the long text
  bool headingOnly = false;     // texts only: no price, column 10 only the kind letter
};

// Asks the archives which one holds `storageCode` and fills the row from its
// entry: column 0 the display code, column 1 the optional annotation and a
// line break, then the long text in the text language, column 2 the unit,
// column 11 the text-kind number; unless heading only, the price in the
// shown currency in the price column and column 10 kind letter + text-kind
// number; finally a given kind letter replaces column 10 and becomes the
// row's kind. A code no archive holds leaves the text columns empty. Hidden
// columns: storage code and short text. A walk in code order passes its
// `shownWalk`, which finds the entries without a seek per code.
void SetRowFromText(TListSource& source, std::string_view storageCode, TTreeNode& row,
                    const TRowFromText& how, store::TTextDB::ShownWalk* shownWalk = nullptr);

// SetRowFromText for a code already in the form StorageKeyOf gives (the
// builders' keys and heading keys), which is used as it stands.
void SetRowFromKey(TListSource& source, const std::string& storageKey, TTreeNode& row,
                   const TRowFromText& how, store::TTextDB::ShownWalk* shownWalk = nullptr);

// The text language of the rows, for a walk's store::TTextDB::ShownWalk.
Language ShownLanguage();

}  // namespace valmor::estimate
