#pragma once
// The program's message dialogs: errors with the error icon and OK,
// warnings with the warning icon and OK, information with OK, and questions
// with Yes and No, optionally after a beep. Tests replace the dialogs with
// a script (SetMessageScript) that records every message and answers the
// questions.
#include <QString>
#include <QWidget>
#include <functional>

namespace valmor {

enum class MessageKind { kError, kWarning, kInformation, kQuestion };

void ShowError(QWidget* parent, const QString& text);
void ShowWarning(QWidget* parent, const QString& text);
void ShowInformation(QWidget* parent, const QString& text);
// The button Enter presses in a question. A question whose No throws away
// what the user typed defaults to Yes; there Escape and the window's close
// button do not answer at all, so that only a click on No discards.
enum class QuestionDefault { kNo, kYes };
// True when the user answers Yes.
bool Confirm(QWidget* parent, const QString& text, bool beep,
             QuestionDefault byDefault = QuestionDefault::kNo);
// The default button of the last question asked (also under a script).
QuestionDefault LastQuestionDefault();

// Receives every message instead of a dialog; the result answers questions.
using MessageScript = std::function<bool(MessageKind kind, const QString& text)>;
// Installs a script (an empty one restores the dialogs).
void SetMessageScript(MessageScript script);

}  // namespace valmor
