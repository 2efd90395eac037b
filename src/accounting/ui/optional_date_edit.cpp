/*
 * Builds date editors that can stand empty by treating their minimum day, 1 January 1900, as "no
 * date" and showing it blank. MakeOptionalDateEdit assembles such an editor, SetOptionalDate and
 * OptionalDate convert between that convention and CalendarDate, and an event filter turns Enter
 * into focus movement.
 */
#include "accounting/ui/optional_date_edit.h"

#include <QKeyEvent>

#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"

namespace valmor::accounting {

namespace {

// The day standing for "no date": the field's minimum, shown blank.
const QDate kNoDate(1900, 1, 1);

// Consumes Return and Enter key presses on the watched widget and moves the focus along the focus
// chain instead, forwards or, with Shift, backwards.
class DateFieldKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* next = (key->modifiers() & Qt::ShiftModifier) ? widget->previousInFocusChain()
                                                               : widget->nextInFocusChain();
        // Skip what cannot take the focus (the editor's own line edit, labels).
        for (int guard = 0; next != nullptr && next != widget && guard < 200; ++guard) {
          // A target must be enabled, visible, accept Tab focus and lie outside the watched
          // widget, so the editor's inner line edit is passed over; the search ends after 200
          // steps or on coming back round to the widget.
          if (next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus) &&
              !widget->isAncestorOf(next)) {
            break;
          }
          next = (key->modifiers() & Qt::ShiftModifier) ? next->previousInFocusChain()
                                                        : next->nextInFocusChain();
        }
        if (next != nullptr && next != widget) next->setFocus(Qt::TabFocusReason);
        // The key is swallowed even when no target was found, so Enter never reaches the field
        // itself.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// The filter is parented to the field and so is deleted with it.
void MoveOnWithEnter(QWidget* field) { field->installEventFilter(new DateFieldKeys(field)); }

QDateEdit* MakeOptionalDateEdit(QWidget* parent, const char* name, const char* hint) {
  auto* edit = new QDateEdit(parent);
  edit->setObjectName(name);
  SetHint(edit, hint);
  edit->setCalendarPopup(true);
  edit->setMinimumDate(kNoDate);
  // QDateEdit shows the special value text while the date equals the minimum; a single space keeps
  // the field blank instead of showing 1900.
  edit->setSpecialValueText(" ");
  edit->setDate(kNoDate);
  MoveOnWithEnter(edit);
  ShowDatesInDialogueLanguage(edit);
  return edit;
}

void SetOptionalDate(QDateEdit* edit, const CalendarDate& date) {
  const QDate shown = date.IsNone() ? kNoDate : QDate(date.year, date.month, date.day);
  // A None date, an invalid one such as 31 February, or any day up to 1900-01-01 all become
  // kNoDate and show blank.
  edit->setDate(shown.isValid() && shown > kNoDate ? shown : kNoDate);
}

CalendarDate OptionalDate(const QDateEdit* edit) {
  const QDate date = edit->date();
  // The minimum and anything invalid read back as an empty CalendarDate, mirroring
  // SetOptionalDate.
  if (!date.isValid() || date <= kNoDate) return {};
  return {date.year(), date.month(), date.day()};
}

void ShowDatesInDialogueLanguage(QDateEdit* edit) {
  // German gets dots; every other dialogue language gets slashes.
  edit->setDisplayFormat(CurrentUiLanguage() == Language::German ? "dd.MM.yyyy" : "dd/MM/yyyy");
}

}  // namespace valmor::accounting
