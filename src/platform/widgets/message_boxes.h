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
// True when the user answers Yes.
bool Confirm(QWidget* parent, const QString& text, bool beep);

// Receives every message instead of a dialog; the result answers questions.
using MessageScript = std::function<bool(MessageKind kind, const QString& text)>;
// Installs a script (an empty one restores the dialogs).
void SetMessageScript(MessageScript script);

}  // namespace valmor
