#pragma once
// Rows of the accounting register's ruled tables (the register itself and
// its comparison table): every cell framed by thin rules, the rows padded
// ("\trpaddt57\trpaddb57\trpaddft3\trpaddfb3"), widths in millimetres.
#include <string>
#include <vector>

#include "reports/rtf_output.h"

namespace valmor {

// The markup that defines a row of cells `widths` mm wide, the same for
// every row of those widths: made once, written before each row.
std::string RuledRowDefinition(const std::vector<int>& widths);

// One row: the paragraph format `rowFormat` and the font size control word
// `size` (may be empty), the row's `definition`, then the cells, each
// right-aligned where `right` says so.
void WriteRuledRow(RtfOutput& out, const std::string& rowFormat, const std::string& definition,
                   const std::vector<std::string>& texts, const std::vector<bool>& right,
                   const std::string& size);

}  // namespace valmor
