#pragma once
// Catalogue lists: the rows of one text archive as a tree of headings and
// positions in code order. Column 0 the code in display form, 1 the short
// text, 2 the unit (both in the text language), 3 the price in the shown
// currency (positions only); the storage code rides along hidden in column
// 0 and the row kind is T (heading), P (position) or N (missing: a level
// without a record, or a record deleted or moved to a new code).
//
// A whole tree is built for small archives; the lazy tree of large
// standard-text archives holds the top level only and loads each branch
// when it is first expanded.
#include <string>
#include <string_view>

#include "platform/rows/tree_rows.h"
#include "store/text_db.h"

namespace valmor::texts {

inline constexpr int kCodeColumn = 0;
inline constexpr int kTextColumn = 1;
inline constexpr int kUnitColumn = 2;
inline constexpr int kPriceColumn = 3;

// "--- NICHT VORHANDEN ---" / "--- NON DISPONIBILE ---" in the text language.
std::string MissingText();

// The storage code of a row.
const std::string& NodeCode(const TTreeNode& node);
// A heading when its deepest non-empty level is not the last level.
bool IsHeadingText(std::string_view code);

// Fills the row from the entry: code, short text, unit, kind, and the price
// (in the shown currency) for positions.
void SetNodeFromText(TTreeNode& node, const store::TText& text);
// Turns the row into a missing one (text "--- NICHT VORHANDEN ---", no unit,
// no price, kind N); the code stays.
void MarkNodeMissing(TTreeNode& node, std::string_view code);

// Fills `rows` with the whole archive.
void BuildCatalogueTree(TTreeRows& rows, store::TTextDB& texts, store::TextKind kind);
// Fills `rows` with the top level of the archive; deeper levels load when a
// branch is expanded (the rows' branch loader reads the same archive).
void BuildLazyCatalogueTree(TTreeRows& rows, store::TTextDB& texts, store::TextKind kind);

// The row for `code`, created with its missing headings (rows of kind N)
// when absent; lazy branches on its path are loaded first. `created` tells
// whether the code's own row is new.
TTreeNode* InsertTextNode(TTreeRows& rows, std::string_view code, bool* created = nullptr);
// The row for `code` in the loaded rows, or nullptr.
TTreeNode* FindNodeByCode(const TTreeRows& rows, std::string_view code);
// Reads `code` and shows it in its row (found or inserted); a code the
// archive does not hold leaves a missing row. Returns the row.
TTreeNode* ShowTextInTree(TTreeRows& rows, store::TTextDB& texts, store::TextKind kind,
                          std::string_view code);

}  // namespace valmor::texts
