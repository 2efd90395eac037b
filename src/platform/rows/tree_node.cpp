/*
 * Implements a tree row's accessors on top of its inline cell storage. Each read or write of texts
 * and colours calls Realise first, so a row left to the rows' source is filled before it is
 * touched. Writes go into the inline cells, are mirrored into the vector copies once Values or
 * HiddenValues has made them, and are reported through TTreeRows::Changed. Parent links run up to
 * the rows' invisible root, which Parent hides.
 */
#include "platform/rows/tree_node.h"

#include <algorithm>

#include "platform/rows/tree_rows.h"

namespace valmor {

namespace {
// A shared empty string, so Value and Hidden can return a reference for unset columns.
const std::string kEmpty;

// Sets cells[column] and grows the vector with default values when needed; a negative column is
// ignored. For example, with size 2 and column 4 the vector is resized to 5, and slots 2 and 3
// hold defaults.
template <typename T>
void Put(std::vector<T>& cells, int column, T value) {
  if (column < 0) return;
  const auto at = static_cast<size_t>(column);
  if (cells.size() <= at) cells.resize(at + 1);
  cells[at] = std::move(value);
}
}  // namespace

struct TTreeNode::TCellCopies {
  std::vector<std::string> values;
  std::vector<std::string> hidden;
};

TTreeNode::TTreeNode(TTreeRows* rows) : rows_(rows) {}

TTreeNode::~TTreeNode() = default;

TTreeNode* TTreeNode::Parent() const {
  // A parent whose own parent_ is null is the invisible root, so top-level rows report no parent.
  return parent_ != nullptr && parent_->parent_ != nullptr ? parent_ : nullptr;
}

int TTreeNode::Level() const {
  int level = 0;
  // Counts ancestors below the root: a child of a top-level row gives 1.
  for (const TTreeNode* up = Parent(); up != nullptr; up = up->Parent()) ++level;
  return level;
}

TTreeNode* TTreeNode::PrevSibling() const {
  // Uses parent_ rather than Parent(), so top-level rows find their siblings among the root's
  // children.
  return parent_ != nullptr && index_ > 0 ? parent_->Child(index_ - 1) : nullptr;
}

TTreeNode* TTreeNode::NextSibling() const {
  return parent_ != nullptr && index_ + 1 < parent_->Count() ? parent_->Child(index_ + 1) : nullptr;
}

bool TTreeNode::IsBelow(const TTreeNode* ancestor) const {
  for (const TTreeNode* up = Parent(); up != nullptr; up = up->Parent()) {
    if (up == ancestor) return true;
  }
  return false;
}

const std::string& TTreeNode::Value(int column) const {
  Realise();
  const std::string* text = values_.Find(column);
  return text != nullptr ? *text : kEmpty;
}

void TTreeNode::SetValue(int column, std::string text) {
  Realise();
  // Setting a text equal to the current one sends no change report.
  if (Value(column) == text) return;
  if (column >= 0) {
    std::string& cell = values_.Cell(column);
    cell = std::move(text);
    // Keeps the mirror vector in step so Values() stays current.
    if (copies_) Put(copies_->values, column, cell);
  }
  Changed(column);
}

void TTreeNode::SetValues(std::vector<std::string> texts) {
  Realise();
  // Texts are not compared with the old ones: every call reports one change for the whole row
  // (column -1).
  for (size_t column = 0; column < texts.size(); ++column) {
    std::string& cell = values_.Cell(static_cast<int>(column));
    cell = std::move(texts[column]);
    if (copies_) Put(copies_->values, static_cast<int>(column), cell);
  }
  Changed(-1);
}

const std::vector<std::string>& TTreeNode::Values() const { return Copies().values; }

const std::string& TTreeNode::Hidden(int column) const {
  Realise();
  const std::string* text = hidden_.Find(column);
  return text != nullptr ? *text : kEmpty;
}

void TTreeNode::SetHidden(int column, std::string text) {
  // Hidden texts are never shown, so no change is reported for them.
  if (column < 0) return;
  Realise();
  std::string& cell = hidden_.Cell(column);
  cell = std::move(text);
  if (copies_) Put(copies_->hidden, column, cell);
}

const std::vector<std::string>& TTreeNode::HiddenValues() const { return Copies().hidden; }

void TTreeNode::FillNew(std::initializer_list<TCellText> values,
                        std::initializer_list<TCellText> hidden, char kind) {
  Realise();
  for (const TCellText& cell : values) {
    // An empty shown text is skipped, but hidden texts are stored even when empty.
    if (cell.column < 0 || cell.text.empty()) continue;
    values_.Cell(cell.column).assign(cell.text);
    if (copies_) Put(copies_->values, cell.column, values_.Cell(cell.column));
  }
  for (const TCellText& cell : hidden) {
    if (cell.column < 0) continue;
    hidden_.Cell(cell.column).assign(cell.text);
    if (copies_) Put(copies_->hidden, cell.column, hidden_.Cell(cell.column));
  }
  kind_ = kind;
  Changed(-1);
}

void TTreeNode::SetKind(char kind) {
  if (kind_ == kind) return;
  kind_ = kind;
  Changed(-1);
}

void TTreeNode::FillOnDemand(std::size_t key, char kind) {
  // Only marks the row; the texts arrive through RealiseNow on first access.
  pending_ = true;
  sourceKey_ = key;
  kind_ = kind;
  Changed(-1);
}

void TTreeNode::RealiseNow() const {
  // Nodes are made only by their rows' pool, never as const objects; the
  // texts written here are the ones the row has held since it was filled.
  auto* self = const_cast<TTreeNode*>(this);
  // pending_ is cleared before the source runs, so the source's own setter calls pass through
  // Realise without recursing.
  self->pending_ = false;
  const char kind = kind_;  // the kind stays as set on the row
  rows_->FillFromSource(*self, sourceKey_);
  // Restores the kind in case the source's filling, for example through FillNew, set another one.
  self->kind_ = kind;
}

TCellColors TTreeNode::Colors(int column) const {
  Realise();
  // Columns past those given colours read as all-unset.
  return column >= 0 && static_cast<size_t>(column) < colors_.size()
             ? colors_[static_cast<size_t>(column)]
             : TCellColors{};
}

void TTreeNode::SetColors(int column, TCellColors colors) {
  Realise();
  if (Colors(column) == colors) return;
  Put(colors_, column, colors);
  Changed(column);
}

void TTreeNode::Changed(int column) { rows_->Changed(this, column); }

TTreeNode::TCellCopies& TTreeNode::Copies() const {
  Realise();
  // Built once from the cells; later setters keep the copies in step through Put.
  if (!copies_) copies_.reset(new TCellCopies{values_.Copy(), hidden_.Copy()});
  return *copies_;
}

}  // namespace valmor
