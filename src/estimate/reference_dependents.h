#pragma once
// Which positions of a variant take part of their quantity from another
// position through a reference "[code]" in a calculation line, directly or
// along a chain of such references, and keeping their rows in the estimate
// list in step when that other position changes.
#include <string>
#include <string_view>
#include <vector>

#include "estimate/list_source.h"
#include "platform/rows/tree_rows.h"

namespace valmor::estimate {

// A position and the codes its calculation lines refer to (storage keys
// without trailing blanks, each once).
struct TReferringPosition {
  std::string code;
  std::vector<std::string> references;
};

// The codes the "=" lines of a measurement text refer to, in their order,
// each once. Lines are read as a read of the position takes them (trimmed,
// cut to 66 characters, so that a stored value behind them is not read).
// "?" lines do not count towards the quantity: they are left out unless
// `auxiliaryLines` asks for every reference the lines make.
std::vector<std::string> ReferencesInText(std::string_view measurementText,
                                          bool auxiliaryLines = false);

// The positions among `referring` whose quantity depends on one of
// `changed` (any entry form), directly or through others: each code once, in
// the order found (nearest first). A changed code itself is not among them.
std::vector<std::string> DependentCodes(const std::vector<std::string>& changed,
                                        const std::vector<TReferringPosition>& referring);

// The referring positions of `variant` in the source's positions table
// (ReferencesInText of each text).
std::vector<TReferringPosition> ReferringPositions(int variant, TListSource& source,
                                                   bool auxiliaryLines = false);

// After the positions `changed` of `variant` were written, deleted or given
// another code: every position whose quantity depends on them gets its new
// quantity stored (QNTTOT, in the open project's table, only where it
// changed), and its row in `rows`, if any, its quantity and total read
// again. Returns the number of rows refreshed.
int RefreshDependentRows(const std::vector<std::string>& changed, int variant, TListSource& source,
                         TTreeRows& rows);

}  // namespace valmor::estimate
