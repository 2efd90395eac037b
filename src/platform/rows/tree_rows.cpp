/*
 * Owns the tree's nodes: each is constructed in the pool and destroyed explicitly, under an
 * invisible root_ whose children are the top-level rows. Structural changes are announced to the
 * observer before and after, except with no observer or inside a BeginUpdate/EndUpdate bracket,
 * which signals a reset at its edges instead. Value changes reach Changed from the nodes and are
 * dropped while updating or while the row source fills a node. Next and Prev walk the rows
 * depth-first in pre-order.
 */
#include "platform/rows/tree_rows.h"

#include <algorithm>
#include <new>
#include <utility>

namespace valmor {

TTreeRows::TTreeRows() : root_(this) {}

TTreeRows::~TTreeRows() { DestroyAll(); }

int TTreeRows::ChildCount(const TTreeNode* parent) const {
  // A null parent means the top level, that is, the root's children.
  return parent != nullptr ? parent->Count() : root_.Count();
}

TTreeNode* TTreeRows::ChildAt(const TTreeNode* parent, int index) const {
  const TTreeNode* owner = parent != nullptr ? parent : &root_;
  return index >= 0 && index < owner->Count() ? owner->Child(index) : nullptr;
}

TTreeNode* TTreeRows::Add(TTreeNode* parent) { return Insert(parent, ChildCount(parent)); }

TTreeNode* TTreeRows::Insert(TTreeNode* parent, int index) {
  TTreeNode* owner = ParentOrRoot(parent);
  // An out-of-range index appends. For example, with 3 children, index 7 becomes 3.
  if (index < 0 || index > owner->Count()) index = owner->Count();
  const bool notify = observer_ != nullptr && updating_ == 0;
  if (notify) observer_->RowsAboutToBeInserted(parent, index, index);
  // The node lives in pool storage; only Destroy ends its life.
  TTreeNode* added = new (pool_.Allocate()) TTreeNode(this);
  added->parent_ = owner;
  added->index_ = index;
  // Most branches get several children: start with room for a few.
  if (owner->children_.capacity() == 0) owner->children_.reserve(4);
  owner->children_.insert(owner->children_.begin() + index, added);
  // Later siblings shift by one, so their index_ is rewritten from index+1 on.
  Renumber(owner, index + 1);
  ++nodeCount_;
  if (notify) observer_->RowsInserted();
  return added;
}

TTreeNode* TTreeRows::InsertBefore(TTreeNode* sibling) {
  return Insert(sibling->Parent(), sibling->Index());
}

void TTreeRows::Remove(TTreeNode* node) {
  TTreeNode* owner = node->parent_;
  const int index = node->index_;
  const bool notify = observer_ != nullptr && updating_ == 0;
  if (notify) observer_->RowsAboutToBeRemoved(Public(owner), index, index);
  // Counted before destruction, so nodeCount_ drops by the node and all its descendants.
  nodeCount_ -= BranchSize(node);
  owner->children_.erase(owner->children_.begin() + index);
  Destroy(node, true);
  Renumber(owner, index);
  if (notify) observer_->RowsRemoved();
}

void TTreeRows::RemoveChildren(TTreeNode* parent) {
  TTreeNode* owner = ParentOrRoot(parent);
  if (owner->children_.empty()) return;
  const bool notify = observer_ != nullptr && updating_ == 0;
  if (notify) observer_->RowsAboutToBeRemoved(parent, 0, owner->Count() - 1);
  // Clearing the top level hands the whole pool back at once instead of slot by slot.
  if (owner == &root_) {
    DestroyAll();
  } else {
    // The owner itself stays, hence one less than its branch size.
    nodeCount_ -= BranchSize(owner) - 1;
    for (TTreeNode* child : owner->children_) Destroy(child, true);
    owner->children_.clear();
  }
  if (notify) observer_->RowsRemoved();
}

// Expects children sorted ascending by the column's text (byte order) and stops at the first text
// not less than key. For example, with children "a" and "c" and key "b", a row is inserted at
// index 1.
TFoundRow TTreeRows::FindOrInsertChild(TTreeNode* parent, int column, std::string_view key) {
  const int count = ChildCount(parent);
  for (int index = 0; index < count; ++index) {
    TTreeNode* child = ChildAt(parent, index);
    const std::string_view text = child->Value(column);
    if (text < key) continue;
    if (text == key) return {child, TFindOrInsert::Existing};
    // The key goes in through SetValue, so its change report follows the insertion report.
    TTreeNode* added = Insert(parent, index);
    added->SetValue(column, std::string(key));
    return {added, TFindOrInsert::InsertedBefore};
  }
  TTreeNode* added = Add(parent);
  added->SetValue(column, std::string(key));
  return {added, TFindOrInsert::Appended};
}

TTreeNode* TTreeRows::Last() const {
  TTreeNode* node = root_.LastChild();
  while (node != nullptr && node->HasChildren()) node = node->LastChild();
  return node;
}

TTreeNode* TTreeRows::Next(const TTreeNode* node) const {
  if (node->HasChildren()) return node->FirstChild();
  // A row without children climbs until some ancestor has a next sibling; past the last top-level
  // row, Parent() is null and the walk ends.
  for (const TTreeNode* up = node; up != nullptr; up = up->Parent()) {
    if (TTreeNode* sibling = up->NextSibling()) return sibling;
  }
  return nullptr;
}

TTreeNode* TTreeRows::Prev(const TTreeNode* node) const {
  TTreeNode* sibling = node->PrevSibling();
  // With no earlier sibling, the previous row is the parent, which is nullptr for the first
  // top-level row.
  if (sibling == nullptr) return node->Parent();
  while (sibling->HasChildren()) sibling = sibling->LastChild();
  return sibling;
}

void TTreeRows::ForEach(const std::function<void(TTreeNode&)>& visit) const {
  for (TTreeNode* node = First(); node != nullptr; node = Next(node)) visit(*node);
}

TTreeNode* TTreeRows::FindByValue(int column, std::string_view text) const {
  for (TTreeNode* node = First(); node != nullptr; node = Next(node)) {
    // Reading Value fills any row left to the source, so a search fills every row it passes.
    if (node->Value(column) == text) return node;
  }
  return nullptr;
}

TTreeNode* TTreeRows::FindByHidden(int column, std::string_view text) const {
  for (TTreeNode* node = First(); node != nullptr; node = Next(node)) {
    if (node->Hidden(column) == text) return node;
  }
  return nullptr;
}

void TTreeRows::MakeLazy(TTreeNode* branch) {
  RemoveChildren(branch);
  // Children are removed even when the branch is already lazy; only a change of the flag is
  // reported.
  if (branch->lazy_) return;
  branch->lazy_ = true;
  Changed(branch, -1);
}

void TTreeRows::LoadBranch(TTreeNode* branch) {
  if (!branch->lazy_ || !loader_) return;
  // Cleared before loading, so a LoadBranch call made during the loader returns at once.
  branch->lazy_ = false;
  // The observer hears of the loaded children as one insertion: they are
  // built unobserved, held aside while it is told, then put in place.
  TTreeRowsObserver* const observer = observer_;
  observer_ = nullptr;
  loader_(*this, *branch);
  observer_ = observer;
  // While updating, or with no observer or no loaded rows, the children stay in place unannounced.
  if (observer == nullptr || updating_ > 0 || !branch->HasChildren()) return;
  // Moved aside so the observer sees the branch empty when told that rows 0..n-1 are about to
  // arrive.
  auto loaded = std::move(branch->children_);
  branch->children_.clear();
  observer->RowsAboutToBeInserted(branch, 0, static_cast<int>(loaded.size()) - 1);
  branch->children_ = std::move(loaded);
  observer->RowsInserted();
}

void TTreeRows::SortChildren(TTreeNode* parent,
                             const std::function<bool(const TTreeNode&, const TTreeNode&)>& less) {
  TTreeNode* owner = ParentOrRoot(parent);
  // Reported as one reset; stable_sort keeps rows that compare equal in their order.
  BeginUpdate();
  std::stable_sort(owner->children_.begin(), owner->children_.end(),
                   [&less](const TTreeNode* a, const TTreeNode* b) { return less(*a, *b); });
  Renumber(owner, 0);
  EndUpdate();
}

void TTreeRows::BeginUpdate() {
  // Only the outermost bracket signals the observer; nested calls just count.
  if (updating_++ == 0 && observer_ != nullptr) observer_->ResetStarting();
}

void TTreeRows::EndUpdate() {
  // An unmatched EndUpdate is ignored instead of taking the counter below zero.
  if (updating_ == 0) return;
  if (--updating_ == 0 && observer_ != nullptr) observer_->ResetDone();
}

void TTreeRows::Changed(TTreeNode* node, int column) {
  if (observer_ != nullptr && updating_ == 0 && filling_ == 0) observer_->NodeChanged(node, column);
}

void TTreeRows::SetRowSource(std::shared_ptr<const TRowSource> source) {
  if (source_ != nullptr && source_ != source) {
    // Before the source is replaced, every pending row is filled from the old one, whose keys they
    // hold.
    for (TTreeNode* node = First(); node != nullptr; node = Next(node)) node->Realise();
  }
  source_ = std::move(source);
}

void TTreeRows::FillFromSource(TTreeNode& node, std::size_t key) {
  if (source_ == nullptr) return;
  // Quiet decrements filling_ even if Fill throws, so the counter stays balanced and changes made
  // while filling are not reported.
  struct Quiet {
    int& filling;
    ~Quiet() { --filling; }
  } quiet{++filling_};
  source_->Fill(key, node);
}

void TTreeRows::Renumber(TTreeNode* parent, int from) {
  for (int index = from; index < parent->Count(); ++index) parent->Child(index)->index_ = index;
}

std::size_t TTreeRows::BranchSize(const TTreeNode* node) {
  std::size_t size = 1;
  for (const TTreeNode* child : node->children_) size += BranchSize(child);
  return size;
}

void TTreeRows::Destroy(TTreeNode* node, bool releaseSlots) {
  // Children go before their parent. DestroyAll passes false because ReleaseAll afterwards takes
  // back every slot at once.
  for (TTreeNode* child : node->children_) Destroy(child, releaseSlots);
  node->~TTreeNode();
  if (releaseSlots) pool_.Release(node);
}

void TTreeRows::DestroyAll() {
  // The root is a member, not in the pool, so only its children are destroyed.
  for (TTreeNode* top : root_.children_) Destroy(top, false);
  root_.children_.clear();
  pool_.ReleaseAll();
  nodeCount_ = 0;
}

}  // namespace valmor
