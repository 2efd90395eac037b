#pragma once
// The texts of one row's columns, the first `InlineCount` of them kept inside
// the row itself: filling a row of the usual columns allocates no storage for
// its cells, and dropping it frees only the texts too long for a string's own
// buffer. Columns past `InlineCount` go to a vector of their own.
#include <memory>
#include <string>
#include <vector>

namespace valmor {

template <int InlineCount>
class TInlineCells {
 public:
  TInlineCells() = default;
  TInlineCells(const TInlineCells&) = delete;
  TInlineCells& operator=(const TInlineCells&) = delete;
  ~TInlineCells() { DestroyInline(); }

  // Columns set so far: the highest column set, plus one.
  int Size() const { return constructed_ + (spilled_ ? static_cast<int>(spilled_->size()) : 0); }

  // The text of `column`; nullptr for a column not set so far.
  const std::string* Find(int column) const {
    if (column < 0 || column >= Size()) return nullptr;
    return column < InlineCount ? &slots_[column].text : &(*spilled_)[Spilled(column)];
  }

  // The text of `column` (>= 0) to be written, with empty cells up to it.
  std::string& Cell(int column) {
    while (constructed_ <= column && constructed_ < InlineCount) {
      std::construct_at(&slots_[constructed_++].text);
    }
    if (column < InlineCount) return slots_[column].text;
    if (!spilled_) spilled_ = std::make_unique<std::vector<std::string>>();
    const size_t at = Spilled(column);
    if (spilled_->size() <= at) spilled_->resize(at + 1);
    return (*spilled_)[at];
  }

  // Every cell, column by column.
  std::vector<std::string> Copy() const {
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(Size()));
    for (int column = 0; column < constructed_; ++column) cells.push_back(slots_[column].text);
    if (spilled_) cells.insert(cells.end(), spilled_->begin(), spilled_->end());
    return cells;
  }

 private:
  // Raw room for one text, constructed only once its column is reached.
  union Slot {
    Slot() {}
    ~Slot() {}
    std::string text;
  };

  static size_t Spilled(int column) { return static_cast<size_t>(column - InlineCount); }
  void DestroyInline() {
    for (int column = 0; column < constructed_; ++column) std::destroy_at(&slots_[column].text);
    constructed_ = 0;
  }

  Slot slots_[InlineCount];
  int constructed_ = 0;                                // slots holding a string: 0..constructed_-1
  std::unique_ptr<std::vector<std::string>> spilled_;  // columns InlineCount, ...
};

}  // namespace valmor
