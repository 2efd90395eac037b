#pragma once
// Trees of one text archive (standard texts, special positions, project
// texts): heading rows "T" for texts above the deepest level, position rows
// "P" with their price in column 3, and "N" rows ("--- NICHT VORHANDEN ---"
// / "--- NON DISPONIBILE ---") for headings the archive lacks. Siblings are
// in ascending storage-code order, as in the estimate list.
#include <string_view>

#include "estimate/list_columns.h"
#include "estimate/list_source.h"
#include "platform/rows/tree_rows.h"
#include "store/text_record.h"

namespace valmor::estimate {

// Clears `rows` and fills them with every text of the archive `kind`.
void BuildCatalogueTree(TTreeRows& rows, store::TextKind kind, TListSource& source);

// For large archives: clears `rows`, fills the chapter level and marks each
// chapter lazy; its texts are read from the archive when the branch is first
// expanded (TTreeRows::LoadBranch), one level at a time. The rows keep a
// loader that refers to `source`: `source` must outlive them or the next
// Build call on them.
void BuildLazyCatalogueTree(TTreeRows& rows, store::TextKind kind, TListSource& source);

// For catalogue trees: the row of `code` (any entry form), creating the
// missing heading rows above it as "N" rows. The row itself, when created,
// holds only its code (column 0 display form, hidden storage code); the
// caller fills it, e.g. with SetRowFromText.
TFoundRow InsertTextNode(std::string_view code, TTreeRows& rows);

}  // namespace valmor::estimate
