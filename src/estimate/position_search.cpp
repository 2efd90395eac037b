/*
 * Decides whether the search window's rows are kept, copied from a given list or built anew. It
 * remembers the slot, variant, filter and copied list for the next request. Copies are made branch
 * by branch, depth first. A 64-bit FNV-1a hash over each row's kind, level, shown texts and hidden
 * texts tells whether a list copied earlier has changed since.
 */
#include "estimate/position_search.h"

#include <utility>

#include "estimate/position_list.h"

namespace valmor::estimate {
namespace {

// The shown and hidden columns the estimate list uses.
constexpr int kCopiedValues = kColTextKind + 1;
constexpr int kCopiedHidden = kHiddenBranchStart + 1;

void CopyRow(const TTreeNode& from, TTreeNode& to) {
  for (int c = 0; c < kCopiedValues; ++c) {
    // Empty texts and default colours are not copied, so the target row keeps its own defaults for
    // them.
    if (const std::string& text = from.Value(c); !text.empty()) to.SetValue(c, text);
    const TCellColors colours = from.Colors(c);
    if (colours != TCellColors{}) to.SetColors(c, colours);
  }
  for (int c = 0; c < kCopiedHidden; ++c) {
    if (const std::string& text = from.Hidden(c); !text.empty()) to.SetHidden(c, text);
  }
  to.SetKind(from.Kind());
}

void CopyBranch(const TTreeNode& from, TTreeRows& to, TTreeNode* parent) {
  TTreeNode* row = to.Add(parent);
  CopyRow(from, *row);
  // The children are visited in order, so the copy keeps the tree's shape and sibling order.
  for (int i = 0; i < from.Count(); ++i) CopyBranch(*from.Child(i), to, row);
}

std::uint64_t Mix(std::uint64_t hash, std::string_view text) {
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return (hash ^ 0xFFu) * 1099511628211u;  // ends the text: "ab","c" differs from "a","bc"
}

}  // namespace

TPositionSearch::TPositionSearch(SlotSources sources) : sources_(std::move(sources)) {}

TListSource* TPositionSearch::Source() const { return sources_ ? sources_(slot_) : nullptr; }

TPositionSearch::TShown TPositionSearch::Show(TTreeRows& rows, const TSearchRequest& request) {
  TListSource* source = sources_ ? sources_(request.slot) : nullptr;
  // With no project open in the slot, the rows and the remembered state stay untouched.
  if (source == nullptr) return {TFill::Failed, request.variant};

  if (request.listToCopy != nullptr) {
    const std::uint64_t print = RowsFingerprint(*request.listToCopy);
    // The pointer and the fingerprint must both match for the list to count as the same and
    // unchanged. variant_ is dereferenced, so it must be set.
    if (copied_ == request.listToCopy && copiedPrint_ == print && variant_) {
      return {TFill::Kept, *variant_};
    }
    CopyRows(*request.listToCopy, rows);
    // The copy is remembered under the request's slot, variant and filter, as if it had been built
    // from them.
    Remember(request.slot, request.variant, request.labelFilter);
    copied_ = request.listToCopy;
    copiedPrint_ = print;
    return {TFill::Copied, request.variant};
  }

  // sameSource needs an earlier fill, so after Forget or a first request the list is always built
  // or copied.
  const bool sameSource = variant_ && slot_ == request.slot && filter_ == request.labelFilter;
  // A free variant returns to the list the user left, as long as it shows
  // the same project under the same filter.
  if (!request.variantFixed && sameSource) return {TFill::Kept, *variant_};
  // With a fixed variant, the rows are kept only when that very variant is already shown.
  if (sameSource && *variant_ == request.variant) return {TFill::Kept, request.variant};

  if (!BuildPositionList(rows, request.variant, *source, request.labelFilter)) {
    return {TFill::Failed, request.variant};
  }
  Remember(request.slot, request.variant, request.labelFilter);
  // Clearing copied_ makes a later request with a list to copy copy it again, even if that list is
  // unchanged.
  copied_ = nullptr;
  return {TFill::Built, request.variant};
}

bool TPositionSearch::ChooseVariant(TTreeRows& rows, int variant) {
  if (variant_ && *variant_ == variant) return true;
  TListSource* source = Source();
  if (source == nullptr || !BuildPositionList(rows, variant, *source, filter_)) return false;
  Remember(slot_, variant, filter_);
  // The rows are no longer the copy: the next request for that list copies it.
  copied_ = nullptr;
  return true;
}

void TPositionSearch::Forget() {
  slot_ = 0;
  variant_.reset();
  filter_.clear();
  copied_ = nullptr;
  copiedPrint_ = 0;
}

bool TPositionSearch::MayChoose(char kind, bool positionsOnly) {
  // Without positionsOnly any row kind may be chosen, headings and base rows included.
  return !positionsOnly || kind == kKindPosition;
}

void TPositionSearch::Remember(int slot, int variant, std::string_view filter) {
  slot_ = slot;
  variant_ = variant;
  filter_ = filter;
}

void CopyRows(const TTreeRows& from, TTreeRows& to) {
  to.BeginUpdate();
  to.Clear();
  for (int i = 0; i < from.TopCount(); ++i) CopyBranch(*from.Top(i), to, nullptr);
  to.EndUpdate();
}

std::uint64_t RowsFingerprint(const TTreeRows& rows) {
  std::uint64_t hash = 14695981039346656037u;
  rows.ForEach([&hash](TTreeNode& row) {
    // Kind and level enter the hash before the texts, so equal texts at another place in the tree
    // give a different fingerprint.
    const char head[2] = {row.Kind(), static_cast<char>('0' + row.Level())};
    hash = Mix(hash, std::string_view(head, 2));
    for (int c = 0; c < kCopiedValues; ++c) hash = Mix(hash, row.Value(c));
    for (int c = 0; c < kCopiedHidden; ++c) hash = Mix(hash, row.Hidden(c));
  });
  return hash;
}

}  // namespace valmor::estimate
