#pragma once
// The rows of one tree list: an ordered forest of TTreeNode with insertion,
// removal, depth-first walks, searches, lazily loaded branches and bulk
// updates. An observer (the list model) hears of every change.
//
// The rows own their nodes in a pool of chunks: adding a row takes a slot
// (one freed by Remove first), Clear and the rows' end destroy the nodes and
// free only what the nodes hold outside themselves.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/rows/slot_pool.h"
#include "platform/rows/tree_node.h"

namespace valmor {

// What a TTreeRows tells its list model. `parent` is nullptr for the top
// level; `first`..`last` are sibling positions (inclusive).
class TTreeRowsObserver {
 public:
  virtual ~TTreeRowsObserver() = default;
  virtual void RowsAboutToBeInserted(TTreeNode* parent, int first, int last) = 0;
  virtual void RowsInserted() = 0;
  virtual void RowsAboutToBeRemoved(TTreeNode* parent, int first, int last) = 0;
  virtual void RowsRemoved() = 0;
  // A cell's text or colours changed; column -1: the whole row (kind).
  virtual void NodeChanged(TTreeNode* node, int column) = 0;
  // Many changes follow (bulk update): forget everything until ResetDone.
  virtual void ResetStarting() = 0;
  virtual void ResetDone() = 0;
};

// Writes the texts of rows filled on demand (TTreeNode::FillOnDemand): a
// list builder keeps what its rows show as values and hands them over as a
// source, so that a cell's text is made only when something reads it.
class TRowSource {
 public:
  virtual ~TRowSource() = default;
  // Writes the texts, hidden texts and colours of the row filled with `key`
  // through the row's setters (FillNew, SetValue, SetHidden, SetColors),
  // exactly as an eager fill would have written them. The observer hears
  // nothing of it: for the list the row has held these texts all along.
  virtual void Fill(std::size_t key, TTreeNode& row) const = 0;
};

// How FindOrInsertChild found its row.
enum class TFindOrInsert { Existing, InsertedBefore, Appended };

struct TFoundRow {
  TTreeNode* node = nullptr;
  TFindOrInsert how = TFindOrInsert::Existing;
  bool created() const { return how != TFindOrInsert::Existing; }
};

class TTreeRows {
 public:
  // Fills a lazy branch: adds its children with Add/Insert (and may mark
  // them lazy in turn). Called once per expansion of a lazy branch, with the
  // branch no longer marked lazy; it must change nothing outside the branch.
  using BranchLoader = std::function<void(TTreeRows& rows, TTreeNode& branch)>;

  TTreeRows();
  ~TTreeRows();
  TTreeRows(const TTreeRows&) = delete;
  TTreeRows& operator=(const TTreeRows&) = delete;

  void SetObserver(TTreeRowsObserver* observer) { observer_ = observer; }

  // Top-level rows.
  int TopCount() const { return root_.Count(); }
  TTreeNode* Top(int index) const { return root_.Child(index); }
  // Children of `parent`, the top level for nullptr.
  int ChildCount(const TTreeNode* parent) const;
  TTreeNode* ChildAt(const TTreeNode* parent, int index) const;
  // All rows, loaded branches only.
  std::size_t NodeCount() const { return nodeCount_; }
  bool IsEmpty() const { return root_.Count() == 0; }

  // A new empty row as the last child of `parent` (top level for nullptr).
  TTreeNode* Add(TTreeNode* parent = nullptr);
  // A new empty row at position `index` (0..count) among `parent`'s children.
  TTreeNode* Insert(TTreeNode* parent, int index);
  // A new empty row just before `sibling`, under the same parent.
  TTreeNode* InsertBefore(TTreeNode* sibling);
  // Removes the row with its whole branch; the pointer dies.
  void Remove(TTreeNode* node);
  // Removes every child of `parent` (every row for nullptr).
  void RemoveChildren(TTreeNode* parent);
  void Clear() { RemoveChildren(nullptr); }
  // Reorders the children of `parent` (the top level for nullptr) by
  // `less`, equal rows keeping their order; the observer sees one reset.
  void SortChildren(TTreeNode* parent,
                    const std::function<bool(const TTreeNode&, const TTreeNode&)>& less);

  // Children of `parent` are kept in ascending byte order of `column`: walks
  // them until the first whose text there is not less than `key`. Equal:
  // that row, Existing. Greater: a new row (with `key` in `column`) inserted
  // before it. None: a new row appended.
  TFoundRow FindOrInsertChild(TTreeNode* parent, int column, std::string_view key);

  // Depth-first order (a row, then its branch, then its next sibling).
  TTreeNode* First() const { return root_.FirstChild(); }
  TTreeNode* Last() const;
  TTreeNode* Next(const TTreeNode* node) const;
  TTreeNode* Prev(const TTreeNode* node) const;
  // Calls `visit` for every row in depth-first order.
  void ForEach(const std::function<void(TTreeNode&)>& visit) const;

  // The first row, depth first, whose shown / hidden text in `column`
  // equals `text`; nullptr when none.
  TTreeNode* FindByValue(int column, std::string_view text) const;
  TTreeNode* FindByHidden(int column, std::string_view text) const;

  // Lazy branches. MakeLazy drops the branch's children and marks it for
  // loading on the next expansion; LoadBranch loads it now (no-op when it
  // is not lazy or no loader is set).
  void SetBranchLoader(BranchLoader loader) { loader_ = std::move(loader); }
  const BranchLoader& Loader() const { return loader_; }
  void MakeLazy(TTreeNode* branch);
  void LoadBranch(TTreeNode* branch);

  // The source of the rows filled on demand. Rows still waiting for the
  // previous source are filled from it first, so a source may be replaced at
  // any time; it is usually set with the rows emptied, before a fill.
  void SetRowSource(std::shared_ptr<const TRowSource> source);

  // Bulk changes between BeginUpdate and EndUpdate (nestable) reach the
  // observer as one reset instead of one notice per row.
  void BeginUpdate();
  void EndUpdate();
  bool IsUpdating() const { return updating_ > 0; }

 private:
  friend class TTreeNode;
  TTreeNode* ParentOrRoot(TTreeNode* parent) { return parent ? parent : &root_; }
  TTreeNode* Public(TTreeNode* node) const { return node == &root_ ? nullptr : node; }
  void Changed(TTreeNode* node, int column);
  void FillFromSource(TTreeNode& node, std::size_t key);
  static void Renumber(TTreeNode* parent, int from);
  static std::size_t BranchSize(const TTreeNode* node);
  // Destroys `node` with its whole branch; with `releaseSlots` their slots go
  // back to the pool one by one (not needed when the pool is emptied next).
  void Destroy(TTreeNode* node, bool releaseSlots);
  // Destroys every row and empties the pool.
  void DestroyAll();

  TSlotPool<TTreeNode> pool_;
  TTreeNode root_;  // invisible parent of the top-level rows
  TTreeRowsObserver* observer_ = nullptr;
  BranchLoader loader_;
  std::shared_ptr<const TRowSource> source_;
  int filling_ = 0;  // a row is being filled from the source: no reports
  std::size_t nodeCount_ = 0;
  int updating_ = 0;
};

// Scope guard for BeginUpdate/EndUpdate.
class TTreeRowsUpdate {
 public:
  explicit TTreeRowsUpdate(TTreeRows& rows) : rows_(rows) { rows_.BeginUpdate(); }
  ~TTreeRowsUpdate() { rows_.EndUpdate(); }
  TTreeRowsUpdate(const TTreeRowsUpdate&) = delete;
  TTreeRowsUpdate& operator=(const TTreeRowsUpdate&) = delete;

 private:
  TTreeRows& rows_;
};

}  // namespace valmor
