#pragma once
// Column sums over the rows of a tree list, as footers show them.
#include <string_view>

#include "platform/rows/tree_rows.h"

namespace valmor {

// The sum over every row (depth first, loaded branches only) whose kind
// letter is one of `kinds` of the number shown in `column`, each read back
// from its text with ParseAmount. Summing the shown texts makes a footer
// equal the sum of the rounded figures the user sees.
double SumColumn(const TTreeRows& rows, int column, std::string_view kinds = "P");

}  // namespace valmor
