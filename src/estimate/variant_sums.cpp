/*
 * Builds the sums trees of an estimate: the total of the positions under each heading, for one
 * variant or for two variants side by side with their difference, followed by closing total rows.
 * BuildVariantSums and BuildVariantComparison walk the store's positions and hang each one under
 * its heading through THeadingWalk. They collect amounts per row in a map, then SumAll adds every
 * row's amount into its ancestors before the cells are written. Each amount is written twice:
 * formatted in the shown currency into a visible column, and as a fixed two-decimal string in
 * kHiddenAmount, which RowAmount reads back. CopyHeadingSums builds the heading tree from an
 * already-filled position list instead.
 */
#include "estimate/variant_sums.h"

#include <charconv>
#include <functional>
#include <unordered_map>

#include "estimate/position_rows.h"
#include "estimate/safety_costs.h"
#include "estimate/sibling_order.h"
#include "estimate/text_rows.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"

namespace valmor::estimate {

namespace {

constexpr TRowFromText kSumsHeading{kKindHeading, kColPrice, false, true};
// Comparison tree: cells of the three lines.
constexpr int kLineCells = 5;
constexpr int kFirstLineLabel = 2;

// Rounds with Round2 and prints exactly two decimals, without grouping or locale: 1234.567 gives
// "1234.57", the form RowAmount parses back.
std::string Exact(double amount) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, Round2(amount), std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

std::string Shown(double amount) {
  const bool euro = Display().showEuro;
  return FormatAmount(euro, euro, amount);
}

// Runs before either builder clears its tree, so a bad filter leaves the previous tree as it was.
bool SetFilter(TListSource& source, std::string_view labelFilter) {
  if (source.massen.SetLabelFilter(source.slot, labelFilter)) return true;
  source.ui.ShowError(UiText(LabelFilterErrorMessage()));
  return false;
}

// A heading row of the sums: code and text, no unit.
void FillSumsHeading(TListSource& source, std::string_view key, TTreeNode& row,
                     store::TTextDB::ShownWalk& shown) {
  SetRowFromKey(source, std::string(key), row, kSumsHeading, &shown);
  row.SetValue(kColUnit, "");
}

// Both builders end their walk at the first key this rejects, so no later key is read.
bool Included(std::string_view key, bool include98) {
  return include98 || key < std::string_view(kChapterLimit);
}

// Amounts per row, summed up the tree after the walk.
using Amounts = std::unordered_map<const TTreeNode*, double>;

// Replaces each row's own amount with itself plus all descendants', working bottom up. A heading
// with 0 of its own and children of 10 and 5 ends at 15. A second call on the same map would add
// the children again.
double SumUp(const TTreeNode& row, Amounts& amounts) {
  double sum = amounts[&row];
  for (int i = 0; i < row.Count(); ++i) sum += SumUp(*row.Child(i), amounts);
  amounts[&row] = sum;
  return sum;
}

void SumAll(const TTreeRows& rows, Amounts& amounts) {
  for (int i = 0; i < rows.TopCount(); ++i) SumUp(*rows.Top(i), amounts);
}

double PositionTotal(TListSource& source, std::string_view key, int variant) {
  return ToShownCurrency(source.massen.Euro(source.slot),
                         source.massen.Total(key, variant, source.slot));
}

std::string VariantLine(int variant) { return "Var. " + std::to_string(variant); }

}  // namespace

// Deeper headings go further left. With 4 levels, depth 1 writes column 4 and depth 4 column 1;
// with 3 levels, depth 1 writes column 3. With more than 4 levels, depth 1 still writes column 4.
int SumsAmountColumn(int depth) {
  const int levels = LevelCount();
  return levels <= 4 ? levels - depth + 1 : 5 - depth;
}

// An empty or unparsable hidden amount gives 0.
double RowAmount(const TTreeNode& row) {
  const std::string& text = row.Hidden(kHiddenAmount);
  double amount = 0;
  std::from_chars(text.data(), text.data() + text.size(), amount);
  return amount;
}

// Only top-level rows with children are copied, and only heading rows come over. Amounts are
// parsed from the visible total text of position and special leaves, so they match what the list
// shows.
void CopyHeadingSums(const TTreeRows& positionList, TTreeRows& sums) {
  TTreeRowsUpdate update(sums);
  sums.Clear();
  std::function<double(const TTreeNode&, TTreeNode*)> copy = [&](const TTreeNode& from,
                                                                 TTreeNode* parent) {
    TTreeNode* row = sums.Add(parent);
    row->SetValue(kColCode, from.Value(kColCode));
    row->SetValue(kColText, from.Value(kColText));
    row->SetHidden(kHiddenStorageCode, from.Hidden(kHiddenStorageCode));
    row->SetHidden(kHiddenShortText, from.Hidden(kHiddenShortText));
    row->SetKind(kKindHeading);
    double amount = 0;
    for (int i = 0; i < from.Count(); ++i) {
      const TTreeNode& child = *from.Child(i);
      if (child.HasChildren()) {
        amount += copy(child, row);
      } else if (child.Kind() == kKindPosition || child.Kind() == kKindSpecial) {
        amount += ParseAmount(child.Value(kColTotal));
      }
    }
    row->SetValue(SumsAmountColumn(row->Level()), Shown(amount));
    row->SetHidden(kHiddenAmount, Exact(amount));
    return amount;
  };
  for (int i = 0; i < positionList.TopCount(); ++i) {
    if (positionList.Top(i)->HasChildren()) copy(*positionList.Top(i), nullptr);
  }
}

// The walk stops at the end of the listed positions or at the first excluded key. An unreadable
// quantity or a walk error aborts with false. Positions that have no heading are not added to any
// sum.
bool BuildVariantSums(TTreeRows& sums, int variant, TListSource& source, bool include98,
                      std::string_view labelFilter) {
  if (!SetFilter(source, labelFilter)) return false;
  TTreeRowsUpdate update(sums);
  sums.Clear();
  TLoadingWindow loading(source.ui);
  store::TTextDB::ShownWalk shown(source.texts, ShownLanguage());
  THeadingWalk headings(sums, [&source, &shown](std::string_view key, TTreeNode& row) {
    FillSumsHeading(source, key, row, shown);
  });
  Amounts amounts;
  // The amount of the current title: positions come title by title, and
  // references to map elements stay valid while the map grows.
  const TTreeNode* lastParent = nullptr;
  double* lastAmount = nullptr;
  for (auto position = source.massen.ReadNextListed("", variant, source.slot);
       position && Included(position->code, include98);
       position = source.massen.ReadNextListed(position->code, variant, source.slot)) {
    // A quantity that could not be read is unknown: no sum is made without it.
    if (!position->unreadable.empty()) {
      source.ui.ShowError(position->unreadable);
      return false;
    }
    TTreeNode* parent = headings.ParentOf(position->code);
    if (parent != nullptr) {
      if (parent != lastParent) {
        lastParent = parent;
        lastAmount = &amounts[parent];
      }
      *lastAmount += ToShownCurrency(position->euro, position->quantity * position->price);
    }
    loading.Show(position->code);
  }
  if (!source.massen.WalkError().empty()) {
    source.ui.ShowError(source.massen.WalkError());
    return false;
  }
  SumAll(sums, amounts);
  // Writes every row, including headings with no positions, which show 0.
  for (TTreeNode* row = sums.First(); row != nullptr; row = sums.Next(row)) {
    row->SetValue(SumsAmountColumn(row->Level()), Shown(amounts[row]));
    row->SetHidden(kHiddenAmount, Exact(amounts[row]));
  }
  return true;
}

// The total counts only top-level heading rows, so summary rows already appended are never summed
// again. Safety rows appear only when the costs are non-zero: a total of 1000 with 50 safety gives
// 1000, 950 and 50.
std::vector<TSummaryRow> SummaryRows(const TTreeRows& sums, double safetyCosts) {
  double total = 0;
  for (int i = 0; i < sums.TopCount(); ++i) {
    if (sums.Top(i)->Kind() == kKindHeading) total += RowAmount(*sums.Top(i));
  }
  std::vector<TSummaryRow> rows{{"", UiText("Gesamt", "Totale"), total}};
  if (safetyCosts != 0) {
    rows.push_back({"", UiText("Gesamt Arbeiten", "Totale prestazioni"), total - safetyCosts});
    rows.push_back({"SIC", UiText("Sicherheitsmaßnahmen", "Spese di sicurezza"), safetyCosts});
  }
  return rows;
}

void AppendSummaryRows(TTreeRows& sums, const std::vector<TSummaryRow>& summary) {
  for (const TSummaryRow& line : summary) {
    TTreeNode* row = sums.Add(nullptr);
    row->SetValue(kColCode, line.code);
    row->SetValue(kColText, line.text);
    row->SetValue(kColTotal, Shown(line.amount));
    row->SetHidden(kHiddenAmount, Exact(line.amount));
    row->SetKind(kKindSpecial);
  }
}

// Each walk step is a position present in one or both variants. A variant that lacks it keeps no
// entry, which reads as 0 below.
bool BuildVariantComparison(TTreeRows& rows, int current, int compared, TListSource& source,
                            bool include98, std::string_view labelFilter) {
  if (!SetFilter(source, labelFilter)) return false;
  TTreeRowsUpdate update(rows);
  rows.Clear();
  TLoadingWindow loading(source.ui);
  store::TTextDB::ShownWalk shown(source.texts, ShownLanguage());
  THeadingWalk headings(rows, [&source, &shown](std::string_view key, TTreeNode& row) {
    FillSumsHeading(source, key, row, shown);
  });
  Amounts first, second;
  source.massen.WalkStart(store::kWalkVariantA | store::kWalkVariantB, current, compared, "",
                          source.slot);
  for (auto step = source.massen.WalkNext(source.slot); step && Included(step->code, include98);
       step = source.massen.WalkNext(source.slot)) {
    const std::string key = StorageKeyOf(step->code);
    TTreeNode* row = rows.Add(headings.ParentOf(key));
    SetRowFromKey(source, key, *row, TRowFromText{kKindPosition, kColPrice, true, true}, &shown);
    row->SetValue(kColUnit, "");
    if (step->variants & store::kWalkVariantA) first[row] = PositionTotal(source, key, current);
    if (step->variants & store::kWalkVariantB) second[row] = PositionTotal(source, key, compared);
    loading.Show(key);
  }
  SumAll(rows, first);
  SumAll(rows, second);

  const auto put = [](TTreeNode& row, int column, double a, double b) {
    if (column > kFirstLineLabel) {
      row.SetValue(column, Shown(a));
      row.SetValue(column + kLineCells, Shown(b));
      row.SetValue(column + 2 * kLineCells, Shown(b - a));
    }
    row.SetHidden(kHiddenAmount, Exact(a));
    row.SetHidden(kHiddenCompareAmount, Exact(b));
  };
  const auto label = [current, compared](TTreeNode& row) {
    row.SetValue(kFirstLineLabel, VariantLine(current));
    row.SetValue(kFirstLineLabel + kLineCells, VariantLine(compared));
    row.SetValue(kFirstLineLabel + 2 * kLineCells, "Diff.");
  };
  double totalA = 0, totalB = 0;
  for (TTreeNode* row = rows.First(); row != nullptr; row = rows.Next(row)) {
    // put writes visible cells only for levels below 4 (column 6 - level must exceed 2), but the
    // hidden amounts are always set. Only top-level rows add to the totals.
    put(*row, 6 - row->Level(), first[row], second[row]);
    label(*row);
    if (row->Parent() == nullptr) {
      totalA += first[row];
      totalB += second[row];
    }
  }
  const double safetyA = SafetyCosts(source.massen, current);
  const double safetyB = SafetyCosts(source.massen, compared);
  std::vector<TSummaryRow> closing{{"", UiText("Gesamt", "Totale"), totalA, totalB}};
  if (safetyA != 0 || safetyB != 0) {
    closing.push_back(
        {"", UiText("Gesamt Arbeiten", "Totale prestazioni"), totalA - safetyA, totalB - safetyB});
    closing.push_back(
        {"SIC", UiText("Sicherheitsmaßnahmen", "Spese di sicurezza"), safetyA, safetyB});
  }
  for (TSummaryRow& line : closing) {
    // The difference is compared minus current, the same as the "Diff." cells.
    line.difference = line.compared - line.amount;
    TTreeNode* row = rows.Add(nullptr);
    row->SetValue(kColCode, line.code);
    row->SetValue(kColText, line.text);
    put(*row, 6, line.amount, line.compared);
    label(*row);
    row->SetKind(kKindSpecial);
  }
  return true;
}

// Lists 0 to highest without current: current 2 and highest 3 give {0, 1, 3}. A negative highest
// gives an empty list.
std::vector<int> ComparableVariants(int current, int highest) {
  std::vector<int> variants;
  for (int v = 0; v <= highest; ++v) {
    if (v != current) variants.push_back(v);
  }
  return variants;
}

}  // namespace valmor::estimate
