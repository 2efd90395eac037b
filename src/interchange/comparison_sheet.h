#pragma once
// Writes the rows of a comparison into the first sheet of its model from
// row 4 on: running number, code, texts, unit, both sides' quantities,
// prices and amounts as formulas, and the difference in N (first side
// larger) or O; then the closing rows with the totals, the discount of the
// contract, the tender sum and the expected final amount, each with a thin
// border around every cell A to P, the closing rows bold and the position
// rows framed by a medium line.
#include <string>
#include <vector>

#include "interchange/comparison_rows.h"
#include "platform/sheet/model_fill.h"

namespace valmor::interchange {

enum class ComparisonKind {
  kVariants,  // two variants: N when F x G > J x K
  kMeasured,  // a variant and the measured quantities: N when J < F
};

// `discount` is the negated contract surcharge (a discount of 12.5 % is 12.5).
// Returns the row after the last position row (u, counted from 1).
int WriteComparisonSheet(sheet::ModelFill& sheet, ComparisonKind kind,
                         const std::vector<ComparisonRow>& rows, double discount);

// The heading of a variant's column group in the variant comparison (F1 and
// J1): "URSPRÜNGLICH / ORIGINALE" or "VARIANTE n", then its German and
// Italian remark on lines of their own.
std::string VariantHeading(int variant, const std::string& anmerkung, const std::string& commento);

}  // namespace valmor::interchange
