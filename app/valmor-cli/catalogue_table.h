#pragma once
// Opening a text archive named by its table file for the commands that read
// catalogues: the kind follows from where the table lies, the code structure
// from the archive, and an old-layout standard archive gets its Italian table.
#include <string>

#include "store/text_db.h"

namespace valmor::cli {

// Opens `file` ("…/d/NAME.dbf", "…/sp/NAME.dbf" or "…/text.dbf") and sets
// the active code structure. On failure returns kNone and `error` names the
// table that did not open. `kind` other than kNone opens it as that kind
// wherever it lies.
store::TextKind OpenCatalogueTable(store::TTextDB& texts, const std::string& file,
                                   std::string& error,
                                   store::TextKind kind = store::TextKind::kNone);

}  // namespace valmor::cli
