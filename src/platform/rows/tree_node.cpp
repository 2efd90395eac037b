#include "platform/rows/tree_node.h"

#include <algorithm>

#include "platform/rows/tree_rows.h"

namespace valmor {

namespace {
const std::string kEmpty;

template <typename T>
void Put(std::vector<T>& cells, int column, T value) {
  if (column < 0) return;
  const auto at = static_cast<size_t>(column);
  // Rows fill their columns in rising order: growing the storage at least
  // twofold spares a reallocation (and a move of every cell) per column.
  if (cells.capacity() <= at) cells.reserve(std::max({at + 1, cells.capacity() * 2, size_t{4}}));
  if (cells.size() <= at) cells.resize(at + 1);
  cells[at] = std::move(value);
}
}  // namespace

TTreeNode::~TTreeNode() = default;

TTreeNode* TTreeNode::Parent() const {
  return parent_ != nullptr && parent_->parent_ != nullptr ? parent_ : nullptr;
}

int TTreeNode::Level() const {
  int level = 0;
  for (const TTreeNode* up = Parent(); up != nullptr; up = up->Parent()) ++level;
  return level;
}

TTreeNode* TTreeNode::PrevSibling() const {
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
  return column >= 0 && static_cast<size_t>(column) < values_.size()
             ? values_[static_cast<size_t>(column)]
             : kEmpty;
}

void TTreeNode::SetValue(int column, std::string text) {
  if (Value(column) == text) return;
  Put(values_, column, std::move(text));
  Changed(column);
}

void TTreeNode::SetValues(std::vector<std::string> texts) {
  if (values_.size() < texts.size()) values_.resize(texts.size());
  for (size_t column = 0; column < texts.size(); ++column) {
    values_[column] = std::move(texts[column]);
  }
  Changed(-1);
}

const std::string& TTreeNode::Hidden(int column) const {
  return column >= 0 && static_cast<size_t>(column) < hidden_.size()
             ? hidden_[static_cast<size_t>(column)]
             : kEmpty;
}

void TTreeNode::SetHidden(int column, std::string text) { Put(hidden_, column, std::move(text)); }

void TTreeNode::SetKind(char kind) {
  if (kind_ == kind) return;
  kind_ = kind;
  Changed(-1);
}

TCellColors TTreeNode::Colors(int column) const {
  return column >= 0 && static_cast<size_t>(column) < colors_.size()
             ? colors_[static_cast<size_t>(column)]
             : TCellColors{};
}

void TTreeNode::SetColors(int column, TCellColors colors) {
  if (Colors(column) == colors) return;
  Put(colors_, column, colors);
  Changed(column);
}

void TTreeNode::Changed(int column) { rows_->Changed(this, column); }

}  // namespace valmor
