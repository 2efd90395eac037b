#include "accounting/estimate_comparison.h"

#include <map>

#include "accounting/book_messages.h"
#include "foundation/rounding.h"

namespace valmor::accounting {

std::optional<EstimateComparison> CompareWithEstimate(BookContext& context, int variant,
                                                      std::string_view labels) {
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

}  // namespace valmor::accounting
