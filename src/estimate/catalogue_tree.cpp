/*
 * Builds catalogue trees of a text archive, either all at once or chapter by chapter on demand.
 * InsertTextNode is the common step: it walks the storage key level by level, finding or inserting
 * each heading row and marking newly made ones as missing, then finds or inserts the row itself.
 * AddText then fills that row as a heading or a position. The lazy build keeps each chapter's
 * first code in a hidden column and installs a loader that reads on from that code while codes
 * still share the chapter's prefix.
 */
#include "estimate/catalogue_tree.h"

#include <string>

#include "estimate/position_rows.h"
#include "estimate/sibling_order.h"
#include "estimate/text_rows.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"

namespace valmor::estimate {

namespace {

// Both shapes put the price in the quantity column and differ only in the last flag, which is set
// for headings.
constexpr TRowFromText kCatalogueHeading{kKindHeading, kColQuantity, false, true};
constexpr TRowFromText kCataloguePosition{kKindPosition, kColQuantity, false, false};

void MarkMissing(TTreeNode& row) {
  row.SetValue(kColText, ContentText("--- NICHT VORHANDEN ---", "--- NON DISPONIBILE ---"));
  row.SetValue(kColKind, std::string(1, kKindMissing));
  row.SetKind(kKindMissing);
}

// The row of a text of the archive, filled as heading or position.
void AddText(TTreeRows& rows, std::string_view key, TListSource& source) {
  const TFoundRow found = InsertTextNode(key, rows);
  // A text is a heading when its key stops above the deepest level the code structure has.
  const bool heading = DeepestLevel(key) + 1 < LevelCount();
  SetRowFromText(source, key, *found.node, heading ? kCatalogueHeading : kCataloguePosition);
}

// Adds every text between `first` (inclusive) and the end of `prefix`.
void LoadRange(TTreeRows& rows, std::string first, std::string_view prefix, store::TextKind kind,
               TListSource& source) {
  // The archive's codes come in order, so the loop stops at the first code outside the prefix, or
  // when CodeAfter returns an empty code at the end.
  for (std::string code = std::move(first); !code.empty() && code.starts_with(prefix);
       code = source.texts.CodeAfter(code, kind)) {
    AddText(rows, StorageKeyOf(code), source);
  }
}

}  // namespace

TFoundRow InsertTextNode(std::string_view code, TTreeRows& rows) {
  const std::string key = StorageKeyOf(code);
  const int deepest = DeepestLevel(key);
  TTreeNode* parent = nullptr;
  for (int depth = 1; depth <= deepest; ++depth) {
    const TFoundRow heading = FindOrInsertByStorage(
        rows, parent, StorageKeyOf(TruncateCode(key, depth, CodeForm::kStorage)));
    // Only heading rows created here are marked missing; an existing heading row keeps what it
    // holds.
    if (heading.created()) MarkMissing(*heading.node);
    parent = heading.node;
  }
  return FindOrInsertByStorage(rows, parent, key);
}

void BuildCatalogueTree(TTreeRows& rows, store::TextKind kind, TListSource& source) {
  TTreeRowsUpdate update(rows);
  // The loader is dropped before clearing, so the rows keep no loader from an earlier lazy build.
  rows.SetBranchLoader({});
  rows.Clear();
  TLoadingWindow loading(source.ui);
  for (std::string code = source.texts.FirstCode(kind); !code.empty();
       code = source.texts.CodeAfter(code, kind)) {
    AddText(rows, StorageKeyOf(code), source);
  }
}

void BuildLazyCatalogueTree(TTreeRows& rows, store::TextKind kind, TListSource& source) {
  TTreeRowsUpdate update(rows);
  rows.SetBranchLoader({});
  rows.Clear();
  const int levels = LevelCount();
  for (std::string code = source.texts.FirstCode(kind); !code.empty();) {
    const std::string chapter = StorageKeyOf(TruncateCode(code, 1, CodeForm::kStorage));
    const TFoundRow found = InsertTextNode(chapter, rows);
    if (source.texts.Exists(chapter, kind)) {
      SetRowFromText(source, chapter, *found.node,
                     levels > 1 ? kCatalogueHeading : kCataloguePosition);
    } else {
      MarkMissing(*found.node);
    }
    // The chapter's first code is remembered so that the loader can start there without searching
    // the archive again.
    found.node->SetHidden(kHiddenBranchStart, code);
    // With a single level the chapter rows are the positions themselves and have nothing to load.
    if (levels > 1) rows.MakeLazy(found.node);
    // Only the codes are walked past, never their texts read nor rows made.
    const std::string prefix = StoragePrefix(chapter, 1);
    while (!code.empty() && code.starts_with(prefix)) code = source.texts.CodeAfter(code, kind);
  }
  rows.SetBranchLoader([kind, &source](TTreeRows& loaded, TTreeNode& branch) {
    const std::string prefix = StoragePrefix(branch.Hidden(kHiddenStorageCode), 1);
    LoadRange(loaded, branch.Hidden(kHiddenBranchStart), prefix, kind, source);
  });
}

}  // namespace valmor::estimate
