#pragma once
// The amounts of a position row and the walk down the heading rows of a
// code, shared by the estimate list and the sums.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/list_source.h"
#include "platform/rows/tree_rows.h"
#include "store/massen_record.h"

namespace valmor::estimate {

// Columns 3, 4 and 5 (quantity "%.2n", unit price and total in the shown
// currency), column 10 "P" and the row kind, the hidden variant.
// A position whose measurement text could not be read shows
// kUnreadableMark as its quantity and total, never 0.
inline constexpr const char* kUnreadableMark = "?";
void SetPositionAmounts(TTreeNode& row, const store::TMassen& position);

// The storage keys of the headings above a position code: element d - 1 is
// the heading of depth d, for d = 1 .. levels - 1.
std::vector<std::string> HeadingKeys(std::string_view storageKey);

// The code of a base row for `storageKey` (without its suffix letter), or
// "" when the code has none.
std::string BaseKey(std::string_view storageKey);

// The row of a storage key, found by walking down its headings; nullptr.
TTreeNode* FindByStorage(const TTreeRows& rows, std::string_view storageKey);

// The heading keys of one walk in code order: which headings each code
// opens. Only the current heading of each depth is remembered. Codes whose
// heading levels equal those of the code before (the positions of one
// title) are answered without working their headings out.
class THeadingKeys {
 public:
  THeadingKeys();
  // The depths (0 for the top level) whose heading `storageCode` (a code in
  // storage form) opens, from the top down; Key(depth) is its key.
  const std::vector<size_t>& Advance(std::string_view storageCode);
  const std::string& Key(size_t depth) const { return keys_[depth]; }
  // Heading levels above a position: LevelCount() - 1, or 0.
  size_t Depths() const { return keys_.size(); }

 private:
  std::vector<std::string> keys_;  // by depth
  std::vector<size_t> opened_;     // of the last Advance
  size_t headingWidth_ = 0;        // storage characters of the heading levels
  std::string lastHeadingPart_;    // those characters of the last code
  bool haveLast_ = false;
};

// The heading rows of one walk in code order, created as the codes arrive
// (THeadingKeys), so that no row is ever searched.
class THeadingWalk {
 public:
  using FillHeading = std::function<void(std::string_view storageKey, TTreeNode& row)>;
  THeadingWalk(TTreeRows& rows, FillHeading fill);
  // The deepest heading row of `storageCode` (a code in storage form),
  // created with the ones above as needed; nullptr for a one-level structure.
  TTreeNode* ParentOf(std::string_view storageCode);
  // Whether the last ParentOf created a heading row.
  bool Created() const { return created_; }

 private:
  TTreeRows& rows_;
  FillHeading fill_;
  THeadingKeys keys_;
  std::vector<TTreeNode*> nodes_;  // the rows of the current keys, by depth
  bool created_ = false;
};

// The loading window of a fill: opened on construction, closed on
// destruction; Show puts a code into it now and then.
class TLoadingWindow {
 public:
  explicit TLoadingWindow(Interaction& ui);
  ~TLoadingWindow();
  TLoadingWindow(const TLoadingWindow&) = delete;
  TLoadingWindow& operator=(const TLoadingWindow&) = delete;
  void Show(std::string_view storageKey);

 private:
  Interaction& ui_;
  int count_ = 0;
};

}  // namespace valmor::estimate
