#pragma once
// The middle of deleting a book or the lists of a statement: every record
// whose letter is the deleted one is marked deleted, and, when later books or
// statements exist, every record above it moves down one letter. Progress
// and status go to `ui`; each of the two passes is a step of
// FailureInjection. The caller holds the backups and packs afterwards.
#include "foundation/bilingual.h"
#include "platform/dbase/table.h"

namespace valmor {
class Interaction;
}

namespace valmor::store {

bool DeleteLetterAndMoveDown(dbase::Table& table, dbase::FieldHandle letterField, char letter,
                             bool moveLater, const TextPair& movingStatus, Interaction& ui);

}  // namespace valmor::store
