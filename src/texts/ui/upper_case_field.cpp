/*
 * Makes a line edit turn the user's typing into upper case while keeping the cursor in place.
 */
#include "texts/ui/upper_case_field.h"

namespace valmor {

void UpperCaseWhileTyping(QLineEdit* field) {
  // textEdited fires only for user edits, not for setText, so the upper-casing does not retrigger
  // itself; the saved cursor position is restored because setText moves it.
  QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    const int pos = field->cursorPosition();
    field->setText(text.toUpper());
    field->setCursorPosition(pos);
  });
}

}  // namespace valmor
