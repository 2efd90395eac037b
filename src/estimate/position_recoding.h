#pragma once
// Giving a position of a variant another code: moving it ("Kode ändern")
// and copying its calculation under a new code ("Kopie mit anderem Kode"),
// with the rows of the estimate list kept in step, and the checks the code
// dialog applies to the code typed.
#include <string>
#include <string_view>

#include "estimate/list_source.h"
#include "foundation/bilingual.h"
#include "platform/rows/tree_rows.h"

namespace valmor::estimate {

// Empty when `code` (any entry form) may become a position of the variant;
// else "Kode ist nicht korrekt" (not a code of the active structure) or
// "Kode schon vorhanden" (the variant already holds it). `checkExisting`
// false leaves out the second check.
TextPair NewPositionCodeProblem(std::string_view code, int variant, TListSource& source,
                                bool checkExisting = true);

// Rewrites the position under `newCode` in its own record, so that it keeps
// its lines, price and text kind; its row is removed and the row of the new
// code inserted. References "[old code]" in the variant's other positions
// are rewritten to the new code (reference_rewriting.h); a position whose
// line would grow too long keeps its lines and is named in a warning
// (ReferencesLeftMessage followed by the codes). Returns the new row, or null
// (nothing changed) when the old position is missing, the new code is
// refused or the write fails.
TextPair ReferencesLeftMessage();
TTreeNode* ChangePositionCode(std::string_view oldCode, std::string_view newCode, int variant,
                              TListSource& source, TTreeRows& list);

// Appends a position under `newCode` with the lines of `code` and the
// quantity they give, and the catalogue price of the new code converted to
// the project currency (0 when no archive holds it), its text kind being the
// archive that holds it. Rows referring to the new code are read again.
// Returns the inserted row, or null when nothing was written.
TTreeNode* CopyPositionWithCode(std::string_view code, std::string_view newCode, int variant,
                                bool euro, TListSource& source, TTreeRows& list);

}  // namespace valmor::estimate
