/*
 * Builds footer cells: a fixed caption, or a function that sums one column over rows of the given
 * kinds and formats it as a number or an amount.
 */
#include "platform/widgets/tree_list_columns.h"

#include <utility>

#include "foundation/formatting.h"
#include "platform/rows/tree_sums.h"

namespace valmor {

TFooterCell FooterCaption(std::string hint) { return {std::move(hint), {}}; }

TFooterCell FooterSum(int column, int decimals, std::string kinds) {
  return {{}, [column, decimals, kinds = std::move(kinds)](const TTreeRows& rows) {
            return FormatNumber(SumColumn(rows, column, kinds), decimals);
          }};
}

TFooterCell FooterAmountSum(int column, std::string kinds) {
  return {{}, [column, kinds = std::move(kinds)](const TTreeRows& rows) {
            // The currency setting is read at each recompute, so a later switch shows on the next
            // one.
            const bool euro = Display().showEuro;
            return FormatAmount(euro, euro, SumColumn(rows, column, kinds));
          }};
}

}  // namespace valmor
