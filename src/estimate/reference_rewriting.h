#pragma once
// When a position of a variant is given another code ("Kode ändern"), the
// references "[code]" that other positions of the variant make to it follow
// it to the new code, so that their quantities stay what they were.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/list_source.h"

namespace valmor::estimate {

// `line` with every reference to `oldCode` (any entry form) in a calculation
// or auxiliary line made a reference to `newCode`, written in the form the
// reference had (display form when it held a separator, storage form
// otherwise). Other lines and other references stay as they are. When that
// would make the line longer than a read keeps (66 characters), the new
// references are written in storage form; empty when even that is too long.
std::optional<std::string> RewriteReferencesInLine(std::string_view line, std::string_view oldCode,
                                                   std::string_view newCode);

struct TRewrittenReferences {
  std::vector<std::string> rewritten;  // storage keys of the positions written again
  std::vector<std::string> left;       // positions whose lines would grow too long
};

// Rewrites the references to `oldCode` in every position of `variant` and
// writes the positions changed (their quantity is then read again by their
// rows' owner). A position with a line that cannot take the new code is left
// unchanged and named in `left`.
TRewrittenReferences RewriteReferences(std::string_view oldCode, std::string_view newCode,
                                       int variant, TListSource& source);

}  // namespace valmor::estimate
