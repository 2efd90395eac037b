#pragma once
// The colours of a row's text by the archive that holds its code, shared by
// the estimate lists and the measurement-book lists: black for standard
// texts, green for special positions, blue for project texts, and white,
// lime and yellow on a selected row.
#include "platform/rows/tree_node.h"

namespace valmor::estimate {

// `kind` is the archive's number (store::TextKind); any other value counts
// as the standard texts.
TCellColors ArchiveTextColours(int kind);

}  // namespace valmor::estimate
