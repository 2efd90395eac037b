/*
 * Implements TEntryField through the shared FieldRegistry. Focus-in paints the field cyan and
 * shows its hint. Focus-out restores the palette and runs the leave rules. Enter runs the same
 * rules before moving to a neighbouring registered field. The registry's per-window problem flag
 * ties these together: a reported problem sets it, and the next focus-in consumes it instead of
 * overwriting the message.
 */
#include "platform/widgets/entry_field.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/widgets/field_registry.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"

namespace valmor {

TEntryField::TEntryField(QWidget* parent) : QLineEdit(parent) {
  // textEdited fires only for edits by the user, not for setText, so text rewritten by the leave
  // rules never sets typed_.
  connect(this, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

void TEntryField::ShowInFirstPanel(const QString& text) const {
  if (TStatusPanels* status = FieldRegistry::Instance().StatusOf(form_)) {
    status->SetPanelText(0, text);
  }
}

void TEntryField::focusInEvent(QFocusEvent* event) {
  // The palette is saved afresh on every focus-in, so leaving the field restores the palette it
  // had when it was entered.
  normalPalette_ = palette();
  QPalette cyan = normalPalette_;
  cyan.setColor(QPalette::Base, Qt::cyan);
  setPalette(cyan);
  // A problem reported by the field just left stays readable until the
  // next change of focus; otherwise this field's hint replaces it.
  if (!FieldRegistry::Instance().TakeProblemShown(form_)) ShowInFirstPanel(UiHint(HintOf(this)));
  QLineEdit::focusInEvent(event);
}

void TEntryField::focusOutEvent(QFocusEvent* event) {
  setPalette(normalPalette_);
  ApplyLeaveRules();
  QLineEdit::focusOutEvent(event);
}

bool TEntryField::ApplyLeaveRules() {
  // Read-only fields pass with no rewriting and no checks.
  if (isReadOnly()) return true;
  const EntryFieldOutcome outcome = LeaveEntryField(text().toStdString(), rules_);
  const QString rewritten = QString::fromStdString(outcome.text);
  // The text is written back only when the rules changed it.
  if (rewritten != text()) setText(rewritten);
  if (outcome.problem == EntryFieldProblem::kNone) return true;
  ShowInFirstPanel(QString::fromUtf8(EntryFieldProblemMessage(outcome.problem)));
  FieldRegistry::Instance().NoteProblemShown(form_);
  QApplication::beep();
  return false;
}

void TEntryField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    const bool forward = !(event->modifiers() & Qt::ShiftModifier);
    // A refused value keeps the focus here. The event is still accepted, so Enter has no further
    // effect.
    if (!ApplyLeaveRules()) {
      event->accept();
      return;
    }
    // With no other usable field, Neighbour returns null and the focus stays where it is.
    if (TEntryField* next = FieldRegistry::Instance().Neighbour(this, forward)) {
      next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void RefocusRefusedField(QLineEdit* field) {
  if (field->hasFocus()) return;  // no focus change would replace the message
  if (const auto* entry = qobject_cast<const TEntryField*>(field)) {
    // Noting the problem lets the field's own focusInEvent take the flag and leave the message
    // standing. A plain QLineEdit only gets the focus back.
    FieldRegistry::Instance().NoteProblemShown(entry->Form());
  }
  field->setFocus();
}

}  // namespace valmor
