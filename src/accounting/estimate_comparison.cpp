/*
 * Builds the figures that set a variant's estimated quantities beside one book's measured
 * quantities, then lays them out as a heading tree. CompareWithEstimate merges both sources into a
 * map keyed by storage code. The rows therefore come out in code order, and a code found in only
 * one source gets 0 in the other. FillComparisonRows then walks those rows once, sharing heading
 * nodes between consecutive rows with the same heading keys.
 */
#include "accounting/estimate_comparison.h"

#include <map>

#include "accounting/book_messages.h"
#include "estimate/list_source.h"
#include "estimate/position_rows.h"
#include "estimate/text_rows.h"
#include "foundation/formatting.h"
#include "foundation/rounding.h"

namespace valmor::accounting {

std::optional<EstimateComparison> CompareWithEstimate(BookContext& context, int variant,
                                                      std::string_view labels) {
  // Both stores must accept the filter; otherwise nothing is computed and the error is shown here.
  if (!context.massen.SetLabelFilter(0, labels) || !context.books.SetLabelFilter(labels, 0)) {
    context.ui.ShowError(UiText(messages::kLabelFilterError));
    return std::nullopt;
  }
  EstimateComparison comparison;
  comparison.estimateCaption =
      variant == 0 ? UiText("Ursprünglich", "Originale") : "Variante " + std::to_string(variant);
  comparison.bookCaption = UiText("Bauab. ", "S.A.L. ") + std::to_string(context.book);
  comparison.differenceCaption = UiText("Unterschied", "Differenza");

  std::map<std::string, ComparisonRow> rows;
  std::string code;
  // Each call continues after the code returned last, starting from an empty code, so the loop
  // visits every listed position of the variant once.
  while (const auto position = context.massen.ReadNextListed(code, variant, 0)) {
    code = position->code;
    ComparisonRow& row = rows[code];
    row.code = code;
    row.estimated += position->quantity;
  }
  store::TMsbu entry;
  for (bool found = context.books.WalkByCode(store::TMsbuDB::WalkFrom::kFirst, context.book, entry);
       found; found = context.books.WalkByCode(store::TMsbuDB::WalkFrom::kNextAfter, context.book,
                                               entry)) {
    ComparisonRow& row = rows[entry.code];
    row.code = entry.code;
    row.measured += entry.quantity;
  }
  // Each row is rounded first and the difference is taken from the rounded values, so the printed
  // columns agree: 10.004 estimated and 12.346 measured show as 10.00, 12.35 and 2.35.
  for (auto& [key, row] : rows) {
    row.estimated = Round2(row.estimated);
    row.measured = Round2(row.measured);
    row.difference = Round2(row.measured - row.estimated);
    comparison.estimatedTotal += row.estimated;
    comparison.measuredTotal += row.measured;
    comparison.rows.push_back(row);
  }
  comparison.estimatedTotal = Round2(comparison.estimatedTotal);
  comparison.measuredTotal = Round2(comparison.measuredTotal);
  return comparison;
}

void FillComparisonRows(BookContext& context, const EstimateComparison& comparison,
                        TTreeRows& rows) {
  TTreeRowsUpdate update(rows);
  rows.Clear();
  estimate::TListSource source{context.massen, context.texts, context.ui, 0, {}};
  estimate::TRowFromText heading;
  heading.kind = 'T';
  heading.headingOnly = true;
  estimate::TRowFromText position = heading;
  position.kind = 'P';
  // The heading rows open along the walk, by depth.
  std::vector<std::pair<std::string, TTreeNode*>> open;
  for (const ComparisonRow& row : comparison.rows) {
    const std::vector<std::string> keys = estimate::HeadingKeys(row.code);
    TTreeNode* parent = nullptr;
    for (size_t depth = 0; depth < keys.size(); ++depth) {
      // A heading already open at this depth is reused; otherwise it and every deeper heading are
      // closed. For example, keys 01, 01.02 followed by 01, 01.03 reuse 01 and open 01.03 under
      // it.
      if (depth < open.size() && open[depth].first == keys[depth]) {
        parent = open[depth].second;
        continue;
      }
      open.resize(depth);
      TTreeNode* node = rows.Add(parent);
      estimate::SetRowFromKey(source, keys[depth], *node, heading);
      open.emplace_back(keys[depth], node);
      parent = node;
    }
    // Drops headings deeper than this row's own, so a later row cannot attach to a heading left
    // over from a longer previous code.
    open.resize(keys.size());
    TTreeNode* node = rows.Add(parent);
    estimate::SetRowFromKey(source, row.code, *node, position);
    node->SetValue(kCompareColEstimated, FormatQuantity(row.estimated));
    node->SetValue(kCompareColMeasured, FormatQuantity(row.measured));
    node->SetValue(kCompareColDifference, FormatQuantity(row.difference));
  }
}

}  // namespace valmor::accounting
