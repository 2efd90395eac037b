#pragma once
// The comparison of a book with the estimate (CompareWithEstimate): for
// every position of a variant and every code the book measures, the
// quantity of the variant, that of the book, and their difference.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/book_context.h"
#include "platform/rows/tree_rows.h"

namespace valmor::accounting {

struct ComparisonRow {
  std::string code;  // storage form
  double estimated = 0;
  double measured = 0;
  double difference = 0;  // measured - estimated
};

struct EstimateComparison {
  // Column captions in the dialogue language: the variant's tab name
  // ("Ursprünglich", "Variante 2"), "Bauab. 1" / "S.A.L. 1", "Unterschied".
  std::string estimateCaption;
  std::string bookCaption;
  std::string differenceCaption;
  std::vector<ComparisonRow> rows;  // code order
  double estimatedTotal = 0;
  double measuredTotal = 0;
};

// Quantities under the label filter `labels` (the "Kürzel" field), set on
// the positions and on the books. An invalid filter gives "Fehler in der
// Kürzelangabe" and nothing.
std::optional<EstimateComparison> CompareWithEstimate(BookContext& context, int variant,
                                                      std::string_view labels);

// The comparison as a tree: heading rows ("T", code and text) above the
// position rows ("P": code, text, unit and the three quantities "%.2n" in
// the columns below), in code order, as the estimate list shows them.
inline constexpr int kCompareColEstimated = 3;
inline constexpr int kCompareColMeasured = 4;
inline constexpr int kCompareColDifference = 5;
void FillComparisonRows(BookContext& context, const EstimateComparison& comparison,
                        TTreeRows& rows);

}  // namespace valmor::accounting
