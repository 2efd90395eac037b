#pragma once
// A date field that may hold no date (it then shows blank), with a calendar,
// the dialogue language's date form, and the program's field keys: Enter
// and Shift+Enter move to the next and previous field.
#include <QDateEdit>

#include "foundation/dates.h"

namespace valmor::accounting {

// Enter and Shift+Enter in `field` move to the next and previous control
// that takes the focus, date fields and entry fields alike.
void MoveOnWithEnter(QWidget* field);

QDateEdit* MakeOptionalDateEdit(QWidget* parent, const char* name, const char* hint);
void SetOptionalDate(QDateEdit* edit, const CalendarDate& date);
CalendarDate OptionalDate(const QDateEdit* edit);
// "dd.MM.yyyy" in German, "dd/MM/yyyy" in Italian.
void ShowDatesInDialogueLanguage(QDateEdit* edit);

}  // namespace valmor::accounting
