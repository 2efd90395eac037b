/*
 * Walks the loaded rows depth first with First and Next, adding the parsed shown amount of each
 * row whose non-zero kind letter appears in kinds.
 */
#include "platform/rows/tree_sums.h"

#include "foundation/formatting.h"

namespace valmor {

double SumColumn(const TTreeRows& rows, int column, std::string_view kinds) {
  double sum = 0;
  for (const TTreeNode* node = rows.First(); node != nullptr; node = rows.Next(node)) {
    if (node->Kind() != 0 && kinds.find(node->Kind()) != std::string_view::npos) {
      sum += ParseAmount(node->Value(column));
    }
  }
  return sum;
}

}  // namespace valmor
