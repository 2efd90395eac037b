/*
 * Fills TTreeRows from a TTextDB by walking codes in archive order with FirstCode/CodeAfter. Rows
 * are found or inserted among a parent's children by their display code in the code column, with
 * the trimmed storage code kept hidden beside it. The full build creates every heading level on
 * each code's path. The lazy build creates only top-level rows, marks those with deeper codes
 * lazy, and installs a branch loader that runs LoadBranch on expansion. Single codes are placed
 * later with InsertTextNode/ShowTextInTree, which load lazy branches on the way down.
 */
#include "texts/catalogue_tree.h"

#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"

namespace valmor::texts {
namespace {

using store::TextKind;
using store::TTextDB;

// Trailing blanks are dropped, so hidden codes and prefix comparisons ignore padding.
std::string Storage(std::string_view code) {
  std::string storage = CodeToStorage(code);
  while (!storage.empty() && storage.back() == ' ') storage.pop_back();
  return storage;
}

// The row of `storageCode` among `parent`'s children, filled from the
// archive when it is new.
TTreeNode* ChildFor(TTreeRows& rows, TTreeNode* parent, TTextDB& texts, TextKind kind,
                    const std::string& storageCode) {
  const TFoundRow found = rows.FindOrInsertChild(parent, kCodeColumn, CodeToDisplay(storageCode));
  // Only a newly created row reads its record. A row already present keeps its content.
  if (found.created()) {
    if (auto text = texts.Read(storageCode, kind)) {
      SetNodeFromText(*found.node, *text);
    } else {
      MarkNodeMissing(*found.node, storageCode);
    }
  }
  return found.node;
}

// Loads the children of a lazy branch at tree depth `depth` (1-based): one
// row per code of depth + 1 below it; rows with deeper codes become lazy.
void LoadBranch(TTreeRows& rows, TTreeNode& branch, TTextDB& texts, TextKind kind) {
  // The loop starts at the code after the branch's own and stops at the first code without the
  // branch prefix. Codes arrive in order, so a branch's descendants form one run.
  const int depth = branch.Level() + 1;
  const std::string prefix = StoragePrefix(NodeCode(branch), depth);
  std::string lastChild;
  TTreeNode* child = nullptr;
  for (std::string code = texts.CodeAfter(NodeCode(branch), kind);
       !code.empty() && code.starts_with(prefix); code = texts.CodeAfter(code, kind)) {
    const std::string childCode = Storage(TruncateCode(code, depth + 1, CodeForm::kStorage));
    // A code at the child level keeps its own code. A deeper code maps to its ancestor at the
    // child level, and consecutive codes with the same ancestor reuse one row through lastChild.
    const std::string own = DeepestLevel(code) + 1 <= depth + 1 ? Storage(code) : childCode;
    if (own != lastChild) {
      child = ChildFor(rows, &branch, texts, kind, own);
      lastChild = own;
    }
    // A child becomes lazy only when some deeper code lies below it and it is neither lazy already
    // nor loaded.
    if (DeepestLevel(code) + 1 > depth + 1 && !child->IsLazy() && !child->HasChildren()) {
      rows.MakeLazy(child);
    }
  }
}

}  // namespace

std::string MissingText() {
  return ContentText("--- NICHT VORHANDEN ---", "--- NON DISPONIBILE ---");
}

const std::string& NodeCode(const TTreeNode& node) { return node.Hidden(kCodeColumn); }

// Example: with LevelCount() 3, DeepestLevel 1 gives 2 < 3, a heading; DeepestLevel 2 gives 3 < 3,
// false, a position.
bool IsHeadingText(std::string_view code) { return DeepestLevel(code) + 1 < LevelCount(); }

void SetNodeFromText(TTreeNode& node, const store::TText& text) {
  node.SetValue(kCodeColumn, CodeToDisplay(text.code));
  node.SetHidden(kCodeColumn, Storage(text.code));
  node.SetValue(kTextColumn, ContentText(text.shortGerman, text.shortItalian));
  node.SetValue(kUnitColumn, ContentText(text.unitGerman, text.unitItalian));
  if (IsHeadingText(text.code)) {
    node.SetValue(kPriceColumn, "");
    node.SetKind(kKindHeading);
  } else {
    node.SetValue(kPriceColumn, FormatShownAmount(text.euro, text.price));
    node.SetKind(kKindPosition);
  }
}

void MarkNodeMissing(TTreeNode& node, std::string_view code) {
  node.SetValue(kCodeColumn, CodeToDisplay(code));
  node.SetHidden(kCodeColumn, Storage(code));
  node.SetValue(kTextColumn, MissingText());
  node.SetValue(kUnitColumn, "");
  node.SetValue(kPriceColumn, "");
  node.SetKind(kKindMissing);
}

void BuildCatalogueTree(TTreeRows& rows, TTextDB& texts, TextKind kind) {
  TTreeRowsUpdate update(rows);
  // No branch loader is set, because every row is loaded here.
  rows.SetBranchLoader({});
  rows.Clear();
  // Codes arrive in order, so each level's last row is the parent of the
  // next deeper one: no searching beyond the current branch.
  for (std::string code = texts.FirstCode(kind); !code.empty();
       code = texts.CodeAfter(code, kind)) {
    TTreeNode* parent = nullptr;
    const int deepest = DeepestLevel(code);
    // Each heading level on the path is found or created, with its record read when new. A code
    // whose DeepestLevel is 0 skips this loop and becomes a top-level row.
    for (int depth = 1; depth <= deepest; ++depth) {
      parent = ChildFor(rows, parent, texts, kind,
                        Storage(TruncateCode(code, depth, CodeForm::kStorage)));
    }
    ChildFor(rows, parent, texts, kind, Storage(code));
  }
}

void BuildLazyCatalogueTree(TTreeRows& rows, TTextDB& texts, TextKind kind) {
  TTreeRowsUpdate update(rows);
  rows.Clear();
  // The loader keeps a reference to `texts`, so the archive must outlive the rows' use of it.
  rows.SetBranchLoader([&texts, kind](TTreeRows& branchRows, TTreeNode& branch) {
    LoadBranch(branchRows, branch, texts, kind);
  });
  std::string lastTop;
  TTreeNode* top = nullptr;
  for (std::string code = texts.FirstCode(kind); !code.empty();
       code = texts.CodeAfter(code, kind)) {
    const std::string topCode = Storage(TruncateCode(code, 1, CodeForm::kStorage));
    if (topCode != lastTop) {
      top = ChildFor(rows, nullptr, texts, kind, topCode);
      lastTop = topCode;
    }
    // Any deeper code under the top row makes it lazy once. Its children load only on expansion.
    if (DeepestLevel(code) > 0 && !top->IsLazy()) rows.MakeLazy(top);
  }
}

// New rows start as missing and are not read from the archive, which is the caller's job. Loading
// lazy branches first lets FindOrInsertChild find rows the archive already holds instead of adding
// duplicates.
TTreeNode* InsertTextNode(TTreeRows& rows, std::string_view code, bool* created) {
  TTreeNode* parent = nullptr;
  const int deepest = DeepestLevel(code);
  for (int depth = 1; depth <= deepest; ++depth) {
    const std::string heading = Storage(TruncateCode(code, depth, CodeForm::kStorage));
    const TFoundRow found = rows.FindOrInsertChild(parent, kCodeColumn, CodeToDisplay(heading));
    if (found.created()) MarkNodeMissing(*found.node, heading);
    if (found.node->IsLazy()) rows.LoadBranch(found.node);
    parent = found.node;
  }
  const TFoundRow found = rows.FindOrInsertChild(parent, kCodeColumn, CodeToDisplay(code));
  if (found.created()) MarkNodeMissing(*found.node, Storage(code));
  if (created != nullptr) *created = found.created();
  return found.node;
}

TTreeNode* FindNodeByCode(const TTreeRows& rows, std::string_view code) {
  // Only loaded rows are searched. Codes inside an unexpanded lazy branch return nullptr.
  return rows.FindByValue(kCodeColumn, CodeToDisplay(code));
}

TTreeNode* ShowTextInTree(TTreeRows& rows, TTextDB& texts, TextKind kind, std::string_view code) {
  TTreeNode* node = InsertTextNode(rows, code);
  if (auto text = texts.Read(code, kind)) {
    SetNodeFromText(*node, *text);
  } else {
    MarkNodeMissing(*node, Storage(code));
  }
  return node;
}

}  // namespace valmor::texts
