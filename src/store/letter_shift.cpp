/*
 * Makes two passes over records 1 to the count taken at the start. The first marks live records
 * carrying `letter` as deleted. The second runs only with moveLater and lowers each live letter
 * above it by one. A failed move, delete or flush returns false at once, leaving a pass partly
 * done.
 */
#include "store/letter_shift.h"

#include "platform/interaction/interaction.h"
#include "store/accounting_messages.h"
#include "store/backup_files.h"

namespace valmor::store {

namespace db = valmor::dbase;

bool DeleteLetterAndMoveDown(db::Table& t, db::FieldHandle letterField, char letter,
                             bool moveLater, const TextPair& movingStatus, Interaction& ui) {
  ui.SetStatusText(UiText(messages::kDeletingMeasurements));
  const uint32_t count = t.RecCount();
  ui.ProgressStart(UiText(messages::kDeletingMeasurements), static_cast<int>(count));
  for (uint32_t record = 1; record <= count; ++record) {
    if (t.Go(record) != db::kSuccess) return false;
    if (!t.Deleted() && t.Char(letterField) == letter && t.Delete() != db::kSuccess) return false;
    ui.ProgressStep(static_cast<int>(record));
    ui.LetPendingMessagesRun();
  }
  if (FailureInjection::Step() || !t.Flush()) return false;
  if (!moveLater) return true;
  ui.SetStatusText(UiText(movingStatus));
  for (uint32_t record = 1; record <= count; ++record) {
    if (t.Go(record) != db::kSuccess) return false;
    const char own = t.Char(letterField);
    // Deleting 'C' turns 'D' into 'C' and 'E' into 'D'; letters above 'Z' are left alone.
    if (!t.Deleted() && own > letter && own <= 'Z')
      t.AssignChar(letterField, static_cast<char>(own - 1));
    ui.LetPendingMessagesRun();
  }
  return !FailureInjection::Step() && t.Flush();
}

}  // namespace valmor::store
