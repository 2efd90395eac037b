/*
 * Shows the program's message dialogs, or sends every message to an installed script instead. Show
 * chooses the dialog by kind. Only questions return the user's answer; the other kinds return
 * false. Confirm records the default button of each question before Show runs, so tests can read
 * it even under a script.
 */
#include "platform/widgets/message_boxes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "platform/widgets/language_bridge.h"

namespace valmor {

namespace {

// An empty std::function here means the real dialogs are used.
MessageScript& Script() {
  static MessageScript script;
  return script;
}

// Starts as kNo until the first Confirm call.
QuestionDefault& LastDefault() {
  static QuestionDefault last = QuestionDefault::kNo;
  return last;
}

// Keeps Escape and the close button from answering a question whose No
// would discard work.
class NoSilentNo : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the event. Close events are also marked ignored so the box stays open,
  // and Escape key presses are dropped. All other events pass on.
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    return event->type() == QEvent::KeyPress &&
           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  }
};

bool Show(QWidget* parent, MessageKind kind, const QString& text,
          QuestionDefault byDefault = QuestionDefault::kNo) {
  // A script answers every kind, not only questions. Its result is returned as is, and the Show*
  // wrappers discard it.
  if (Script()) return Script()(kind, text);
  const QString title = QApplication::applicationDisplayName();
  switch (kind) {
    case MessageKind::kError:
      QMessageBox::critical(parent, title, text);
      return false;
    case MessageKind::kWarning:
      QMessageBox::warning(parent, title, text);
      return false;
    case MessageKind::kInformation:
      QMessageBox::information(parent, title, text);
      return false;
    case MessageKind::kQuestion: {
      // The buttons speak the dialogue language, not the toolkit's.
      QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                      parent);
      // Enter presses the default button. With kYes, Enter keeps the work and No needs a
      // deliberate click.
      box.setDefaultButton(byDefault == QuestionDefault::kYes ? QMessageBox::Yes : QMessageBox::No);
      NoSilentNo keepWork;
      // The filter lives on the stack beside the box, and box.exec() returns before either is
      // destroyed.
      if (byDefault == QuestionDefault::kYes) box.installEventFilter(&keepWork);
      const bool german = CurrentUiLanguage() == Language::German;
      box.button(QMessageBox::Yes)->setText(german ? "&Ja" : "&Sì");
      box.button(QMessageBox::No)->setText(german ? "&Nein" : "&No");
      // Any answer other than Yes, including closing a No-default box with Escape, counts as No.
      return box.exec() == QMessageBox::Yes;
    }
  }
  // Reached only for a MessageKind value outside the four cases above.
  return false;
}

}  // namespace

void ShowError(QWidget* parent, const QString& text) { Show(parent, MessageKind::kError, text); }

void ShowWarning(QWidget* parent, const QString& text) {
  Show(parent, MessageKind::kWarning, text);
}

void ShowInformation(QWidget* parent, const QString& text) {
  Show(parent, MessageKind::kInformation, text);
}

bool Confirm(QWidget* parent, const QString& text, bool beep, QuestionDefault byDefault) {
  if (beep) QApplication::beep();
  // The default is stored even when a script answers, so tests can check which default was asked
  // for.
  LastDefault() = byDefault;
  return Show(parent, MessageKind::kQuestion, text, byDefault);
}

QuestionDefault LastQuestionDefault() { return LastDefault(); }

void SetMessageScript(MessageScript script) { Script() = std::move(script); }

}  // namespace valmor
