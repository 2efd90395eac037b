/*
 * Fills a position row's amount columns, and finds or creates the heading rows above a code.
 * Heading keys are the code truncated to each level above the position. FindByStorage descends
 * through them, scanning children in ascending key order. THeadingKeys remembers the current
 * heading of each depth during a walk in code order, and THeadingWalk uses it to create heading
 * rows without searching. TLoadingWindow brackets a fill with progress and status text.
 */
#include "estimate/position_rows.h"

#include "estimate/list_columns.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"

namespace valmor::estimate {

void SetPositionAmounts(TTreeNode& row, const store::TMassen& position) {
  const bool unreadable = !position.unreadable.empty();
  // An unreadable measurement shows the mark for quantity and total, but the unit price is still
  // shown.
  row.SetValue(kColQuantity, unreadable ? kUnreadableMark : FormatQuantity(position.quantity));
  row.SetValue(kColPrice, FormatShownAmount(position.euro, position.price));
  row.SetValue(kColTotal, unreadable ? kUnreadableMark
                                     : FormatShownAmount(position.euro,
                                                         position.price * position.quantity));
  row.SetValue(kColKind, std::string(1, kKindPosition));
  row.SetKind(kKindPosition);
  row.SetHidden(kHiddenVariant, std::to_string(position.variant));
}

std::vector<std::string> HeadingKeys(std::string_view storageKey) {
  std::vector<std::string> keys;
  // Depths run from 1 to levels - 1. A three-level structure gives two keys, the position's own
  // level excluded, and a one-level structure gives none.
  const int levels = LevelCount();
  for (int depth = 1; depth < levels; ++depth) {
    keys.push_back(StorageKeyOf(TruncateCode(storageKey, depth, CodeForm::kStorage)));
  }
  return keys;
}

std::string BaseKey(std::string_view storageKey) {
  const std::string base = CodeWithoutSuffix(storageKey, CodeForm::kStorage);
  // Without a suffix the empty string is returned as it is, so callers can test for "no base row".
  return base.empty() ? base : StorageKeyOf(base);
}

namespace {

TTreeNode* ChildByKey(const TTreeRows& rows, TTreeNode* parent, std::string_view key) {
  const int count = rows.ChildCount(parent);
  for (int i = 0; i < count; ++i) {
    TTreeNode* child = rows.ChildAt(parent, i);
    const std::string& childKey = child->Hidden(kHiddenStorageCode);
    if (childKey == key) return child;
    // The scan stops at the first larger key, which relies on the children being kept in ascending
    // key order.
    if (childKey > key) break;
  }
  return nullptr;
}

}  // namespace

TTreeNode* FindByStorage(const TTreeRows& rows, std::string_view storageKey) {
  TTreeNode* parent = nullptr;
  for (const std::string& heading : HeadingKeys(storageKey)) {
    parent = ChildByKey(rows, parent, heading);
    if (parent == nullptr) return nullptr;
  }
  // With no heading keys, parent stays nullptr and the top level is searched directly.
  return ChildByKey(rows, parent, storageKey);
}

THeadingKeys::THeadingKeys()
    : keys_(LevelCount() > 1 ? LevelCount() - 1 : 0),
      headingWidth_(static_cast<size_t>(LevelsWidth(LevelCount() - 1, false))) {}

const std::vector<size_t>& THeadingKeys::Advance(std::string_view storageCode) {
  opened_.clear();
  // A storage code without separators splits into levels of fixed width, so
  // its headings depend on its first headingWidth_ characters only.
  const bool fixedWidth = storageCode.find('.') == std::string_view::npos;
  const std::string_view headingPart = storageCode.substr(0, headingWidth_);
  // A separator-free code with the same leading characters as the last one opens nothing, and the
  // cleared list is returned.
  if (fixedWidth && haveLast_ && headingPart == lastHeadingPart_) return opened_;
  const std::vector<std::string> headings = HeadingKeys(storageCode);
  for (size_t d = 0; d < headings.size() && d < keys_.size(); ++d) {
    if (headings[d] == keys_[d]) continue;
    keys_[d] = headings[d];
    opened_.push_back(d);
    // Clearing the deeper keys makes each of them differ on the following iterations, so they open
    // too. For example, with keys "A", "A1", a code under "B", "B1" opens depths 0 and 1.
    for (size_t deeper = d + 1; deeper < keys_.size(); ++deeper) keys_[deeper].clear();
  }
  // Codes with separators never take the shortcut, because their heading part has no fixed length.
  haveLast_ = fixedWidth;
  if (fixedWidth) lastHeadingPart_.assign(headingPart);
  return opened_;
}

THeadingWalk::THeadingWalk(TTreeRows& rows, FillHeading fill)
    : rows_(rows), fill_(std::move(fill)), nodes_(keys_.Depths(), nullptr) {}

TTreeNode* THeadingWalk::ParentOf(std::string_view storageCode) {
  const std::vector<size_t>& opened = keys_.Advance(storageCode);
  for (size_t d : opened) {
    // Depths open from the top down, so the row of the depth above exists from this call or an
    // earlier one.
    TTreeNode* row = rows_.Add(d == 0 ? nullptr : nodes_[d - 1]);
    fill_(keys_.Key(d), *row);
    nodes_[d] = row;
  }
  created_ = !opened.empty();
  // Even when nothing opened, the deepest current heading row is the parent.
  return nodes_.empty() ? nullptr : nodes_.back();
}

TLoadingWindow::TLoadingWindow(Interaction& ui) : ui_(ui) {
  ui_.ProgressStart(UiText("Laden der Daten", "Caricamento dati"), 0);
  ui_.SetStatusText(UiText("Daten werden geladen ...", "Caricamento dei dati ..."));
}

TLoadingWindow::~TLoadingWindow() {
  ui_.SetStatusText("");
  ui_.ProgressEnd();
}

// count_ starts at 0, so the 1st, 65th, 129th and following such codes are shown.
void TLoadingWindow::Show(std::string_view storageKey) {
  // Every code would cost more in drawing than in reading; one in 64 still
  // shows the fill moving.
  if (count_++ % 64 == 0) ui_.SetStatusText(CodeToDisplay(storageKey));
}

}  // namespace valmor::estimate
