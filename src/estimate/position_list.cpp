#include "estimate/position_list.h"

#include <vector>

#include "estimate/position_list_threads.h"
#include "estimate/position_rows.h"
#include "estimate/sibling_order.h"
#include "estimate/text_rows.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/rows/tree_sums.h"

namespace valmor::estimate {

namespace {

constexpr TRowFromText kHeadingRow{kKindHeading, kColPrice, false, true};
constexpr TRowFromText kBaseRow{kKindBaseText, kColPrice, false, true};
constexpr TRowFromText kPositionRow{kKindPosition, kColPrice, true, false};

bool SetFilter(TListSource& source, std::string_view labelFilter) {
  if (source.massen.SetLabelFilter(source.slot, labelFilter)) return true;
  source.ui.ShowError(UiText(LabelFilterErrorMessage()));
  return false;
}

// Removes `row` and then every heading above it left without children.
void RemoveWithEmptyHeadings(TTreeRows& rows, TTreeNode* row) {
  TTreeNode* parent = row->Parent();
  rows.Remove(row);
  while (parent != nullptr && !parent->HasChildren()) {
    TTreeNode* above = parent->Parent();
    rows.Remove(parent);
    parent = above;
  }
}

// A position row without suffix whose code is the base of the suffix
// positions after it stands for their base row.
bool BasesFollowing(const TTreeNode& row) {
  const TTreeNode* next = row.NextSibling();
  const std::string& key = row.Hidden(kHiddenStorageCode);
  return next != nullptr && next->Hidden(kHiddenStorageCode).starts_with(key);
}

void MakeBaseRow(TTreeNode& row) {
  for (int column : {kColQuantity, kColPrice, kColTotal}) row.SetValue(column, "");
  row.SetValue(kColKind, std::string(1, kKindBaseText));
  row.SetKind(kKindBaseText);
  row.SetHidden(kHiddenVariant, "");
}

// Step 4 of an insertion: the base row before a suffix position.
void EnsureBaseRow(TTreeRows& rows, TTreeNode& position, TListSource& source) {
  const std::string base = BaseKey(position.Hidden(kHiddenStorageCode));
  if (base.empty()) return;
  TTreeNode* first = &position;
  for (TTreeNode* sibling = position.PrevSibling(); sibling != nullptr;
       sibling = sibling->PrevSibling()) {
    const std::string& key = sibling->Hidden(kHiddenStorageCode);
    if (key == base) return;
    if (!key.starts_with(base)) break;
    first = sibling;
  }
  SetRowFromText(source, base, *rows.InsertBefore(first), kBaseRow);
}

}  // namespace

namespace {

// The fill on the calling thread: one walk in code order, each row made as
// its position is read.
// Gives why the first position whose measurement text could not be read
// was not read (its row is marked); empty when every one was.
std::string FillPositionList(TTreeRows& rows, int variant, TListSource& source,
                             TLoadingWindow& loading) {
  std::string unreadable;
  store::TTextDB::ShownWalk shown(source.texts, ShownLanguage());
  THeadingWalk headings(rows, [&source, &shown](std::string_view key, TTreeNode& row) {
    SetRowFromKey(source, std::string(key), row, kHeadingRow, &shown);
  });
  std::string lastBase;
  for (auto position = source.massen.ReadNextListed("", variant, source.slot); position;
       position = source.massen.ReadNextListed(position->code, variant, source.slot)) {
    const std::string& code = position->code;
    TTreeNode* parent = headings.ParentOf(code);
    if (headings.Created()) lastBase.clear();

    const std::string key = StorageKeyOf(code);
    const std::string base = BaseKey(key);
    if (!base.empty() && base != lastBase) {
      SetRowFromKey(source, base, *rows.Add(parent), kBaseRow, &shown);
    }
    lastBase = base.empty() ? key : base;

    TTreeNode* row = rows.Add(parent);
    SetRowFromKey(source, key, *row, kPositionRow, &shown);
    SetPositionAmounts(*row, *position);
    if (unreadable.empty()) unreadable = position->unreadable;
    loading.Show(key);
  }
  return unreadable;
}

// Makes the tree's rows of a threaded fill: each row under the heading of
// its depth, with the columns SetRowFromKey and SetPositionAmounts give.
class TRowsSink : public TListedRowSink {
 public:
  TRowsSink(TTreeRows& rows, TListSource& source, TLoadingWindow& loading)
      : rows_(rows),
        source_(source),
        loading_(loading),
        headings_(LevelCount() > 1 ? static_cast<size_t>(LevelCount() - 1) : 0, nullptr) {}

  void Take(const TListedRow& row, const TListedAmounts* amounts) override {
    TTreeNode* parent = nullptr;
    if (row.kind == kKindHeading) {
      parent = row.depth == 0 ? nullptr : headings_[row.depth - 1];
    } else if (!headings_.empty()) {
      parent = headings_.back();
    }
    TTreeNode& node = *rows_.Add(parent);
    if (row.kind == kKindHeading) headings_[row.depth] = &node;
    if (amounts != nullptr) loading_.Show(row.key);

    // The columns SetRowFromKey and SetPositionAmounts set.
    std::string annotated;
    std::string_view text = row.text;
    if (row.hasText && amounts != nullptr) {
      const std::string annotation = source_.Annotation(row.key);
      if (!annotation.empty()) {
        annotated = annotation + "\r\n";
        annotated += row.text;
        text = annotated;
      }
    }
    // Empty shown texts (no catalogue entry, no amounts) stay unset; the
    // hidden short text and variant are set only where those rows set them
    // (a negative column is left out).
    const char kind[] = {row.kind, '\0'};
    const std::string_view none;
    node.FillNew(
        {{kColCode, row.code},
         {kColText, text},
         {kColUnit, row.unit},
         {kColQuantity, amounts != nullptr ? amounts->quantity : none},
         {kColPrice, amounts != nullptr ? amounts->price : none},
         {kColTotal, amounts != nullptr ? amounts->total : none},
         {kColKind, kind},
         {kColTextKind, row.textKind}},
        {{kHiddenStorageCode, row.key},
         {row.hasText ? kHiddenShortText : -1, row.shortText},
         {amounts != nullptr ? kHiddenVariant : -1, amounts != nullptr ? amounts->variant : none}},
        row.kind);
  }

 private:
  TTreeRows& rows_;
  TListSource& source_;
  TLoadingWindow& loading_;
  std::vector<TTreeNode*> headings_;  // the open heading of each depth
};

// Writes the lines PositionListText gives of the rows of a threaded fill,
// without making the rows.
class TTextSink : public TListedRowSink {
 public:
  TTextSink(std::string& out, TLoadingWindow& loading) : out_(out), loading_(loading) {}

  void Take(const TListedRow& row, const TListedAmounts* amounts) override {
    if (amounts != nullptr) loading_.Show(row.key);
    out_ += row.kind;
    for (std::string_view cell : {row.code, row.shortText, row.unit}) {
      out_ += '\t';
      out_ += cell;
    }
    if (amounts == nullptr) {
      out_ += "\t\t\t\n";
      return;
    }
    for (std::string_view cell : {amounts->quantity, amounts->price, amounts->total}) {
      out_ += '\t';
      out_ += cell;
    }
    out_ += '\n';
  }

 private:
  std::string& out_;
  TLoadingWindow& loading_;
};

// A position whose measurement text cannot be read is listed with its row
// marked; the reason is said, and given in `unreadable` when asked for.
bool BuildList(TTreeRows& rows, int variant, TListSource& source, std::string_view labelFilter,
               bool threads, std::string* unreadable = nullptr) {
  if (!SetFilter(source, labelFilter)) return false;
  TTreeRowsUpdate update(rows);
  rows.Clear();
  TLoadingWindow loading(source.ui);
  std::string reason;
  bool filled = false;
  if (threads) {
    TRowsSink sink(rows, source, loading);
    filled = FillPositionListOnThreads(variant, source, sink);
    reason = sink.unreadable;
    // A position held twice stopped the threads: the walk here repairs it.
    if (!filled) rows.Clear();
  }
  if (!filled) reason = FillPositionList(rows, variant, source, loading);
  if (reason.empty()) reason = source.massen.WalkError();  // the list ended early
  if (!reason.empty()) source.ui.ShowError(reason);
  if (unreadable != nullptr) *unreadable = reason;
  return true;
}

}  // namespace

bool BuildPositionList(TTreeRows& rows, int variant, TListSource& source,
                       std::string_view labelFilter) {
  return BuildList(rows, variant, source, labelFilter, ListFillCanUseThreads());
}

bool BuildPositionListOneThread(TTreeRows& rows, int variant, TListSource& source,
                                std::string_view labelFilter) {
  return BuildList(rows, variant, source, labelFilter, false);
}

TInsertedPosition InsertPositionNode(std::string_view code, int variant, TTreeRows& rows,
                                     TListSource& source) {
  const std::string key = StorageKeyOf(code);
  TTreeNode* parent = nullptr;
  for (const std::string& heading : HeadingKeys(key)) {
    const TFoundRow found = FindOrInsertByStorage(rows, parent, heading);
    if (found.created()) SetRowFromText(source, heading, *found.node, kHeadingRow);
    parent = found.node;
  }
  const TFoundRow found = FindOrInsertByStorage(rows, parent, key);
  // A base row of the same code turns into the position row, which then
  // stands for the base of the suffix positions after it.
  if (found.created() || found.node->Kind() != kKindPosition) {
    SetRowFromText(source, key, *found.node, kPositionRow);
  }
  const auto position = source.massen.Read(key, variant, source.slot);
  if (!position) {
    if (found.created()) RemoveWithEmptyHeadings(rows, found.node);
    return {};
  }
  SetPositionAmounts(*found.node, *position);
  EnsureBaseRow(rows, *found.node, source);
  return {found.node, found.created()};
}

TTreeNode* RefreshPositionNode(std::string_view code, int variant, TTreeRows& rows,
                               TListSource& source) {
  const std::string key = StorageKeyOf(code);
  TTreeNode* row = FindByStorage(rows, key);
  if (row == nullptr || row->Kind() != kKindPosition) return nullptr;
  SetRowFromText(source, key, *row, kPositionRow);
  if (const auto position = source.massen.Read(key, variant, source.slot)) {
    SetPositionAmounts(*row, *position);
  }
  return row;
}

bool RemovePositionNode(std::string_view code, TTreeRows& rows) {
  const std::string key = StorageKeyOf(code);
  TTreeNode* row = FindByStorage(rows, key);
  if (row == nullptr || row->HasChildren() || row->Kind() == kKindBaseText) return false;
  const std::string base = BaseKey(key);
  if (base.empty() && BasesFollowing(*row)) {
    MakeBaseRow(*row);
    return true;
  }
  TTreeNode* previous = row->PrevSibling();
  TTreeNode* next = row->NextSibling();
  const bool baseStillUsed =
      (next != nullptr && next->Hidden(kHiddenStorageCode).starts_with(base)) ||
      (previous != nullptr && previous->Hidden(kHiddenStorageCode) != base &&
       previous->Hidden(kHiddenStorageCode).starts_with(base));
  if (!base.empty() && previous != nullptr && previous->Kind() == kKindBaseText &&
      previous->Hidden(kHiddenStorageCode) == base && !baseStillUsed) {
    rows.Remove(previous);
  }
  RemoveWithEmptyHeadings(rows, row);
  return true;
}

TTreeNode* FindNodeByCode(std::string_view code, const TTreeRows& rows) {
  return rows.FindByValue(kColCode, CodeToDisplay(code));
}

double SumPriceWeighted(const TTreeRows& rows, int column) {
  double sum = 0;
  for (const TTreeNode* node = rows.First(); node != nullptr; node = rows.Next(node)) {
    if (node->Kind() == kKindPosition || node->Kind() == kKindSpecial) {
      sum += ParseAmount(node->Value(column)) * ParseAmount(node->Value(kColTotal));
    }
  }
  return sum;
}

bool PositionListTextOf(std::string& out, int variant, TListSource& source) {
  out.clear();
  if (ListFillCanUseThreads()) {
    if (!SetFilter(source, {})) return false;
    TLoadingWindow loading(source.ui);
    TTextSink sink(out, loading);
    if (FillPositionListOnThreads(variant, source, sink)) {
      const std::string& reason =
          sink.unreadable.empty() ? source.massen.WalkError() : sink.unreadable;
      if (reason.empty()) return true;
      source.ui.ShowError(reason);
      return false;
    }
    out.clear();
  }
  // One processor, or a position held twice: the walk here (which repairs).
  TTreeRows rows;
  std::string unreadable;
  if (!BuildList(rows, variant, source, {}, false, &unreadable)) return false;
  out = PositionListText(rows);
  return unreadable.empty();
}

std::string PositionListText(const TTreeRows& rows) {
  std::string out;
  out.reserve(rows.NodeCount() * 96);  // a typical line; the string grows past it when needed
  rows.ForEach([&out](TTreeNode& row) {
    out += row.Kind();
    for (const std::string* cell :
         {&row.Value(kColCode), &row.Hidden(kHiddenShortText), &row.Value(kColUnit),
          &row.Value(kColQuantity), &row.Value(kColPrice), &row.Value(kColTotal)}) {
      out += '\t';
      out += *cell;
    }
    out += '\n';
  });
  return out;
}

std::string FooterTotal(const TTreeRows& rows) {
  // A position whose quantity could not be read leaves the sum unknown.
  bool unknown = false;
  rows.ForEach([&unknown](TTreeNode& row) {
    if (row.Value(kColTotal) == kUnreadableMark) unknown = true;
  });
  if (unknown) return kUnreadableMark;
  const bool euro = Display().showEuro;
  return FormatAmount(euro, euro, SumColumn(rows, kColTotal));
}

}  // namespace valmor::estimate
