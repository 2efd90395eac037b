/*
 * Shows the import's current item and, when built with questions, a Ja/Nein question line whose
 * answer Ask waits for in a nested event loop. The buttons' click handlers call Answer, which
 * stores the answer and quits the loop that Ask is running. Interrupt also sets a flag that Ask,
 * Notice and Interrupted report from then on. SetRunning enables the panel for a run and resets
 * that flag, so it belongs before each run. ShowItem pumps pending events, which keeps the buttons
 * clickable during a run that holds the event thread.
 */
#include "estimate/ui/import_progress_panel.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"

namespace valmor::estimate {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* hint) {
  auto* button = MakeHinted<QPushButton>(parent, name, hint);
  // Without auto-default, a focused button does not become the default button, so Return in an
  // enclosing dialog does not click it.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TImportProgressPanel::TImportProgressPanel(const char* captionHint, bool withQuestions,
                                           QWidget* parent)
    : QGroupBox(parent) {
  setObjectName("Fortschritt");
  auto* grid = new QGridLayout(this);
  code_ = new QLabel(this);
  code_->setObjectName("LaufenderKode");
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("LaufenderText");
  text_->setReadOnly(true);
  text_->setMaximumHeight(70);
  question_ = new QLabel(this);
  question_->setObjectName("Frage");
  question_->setWordWrap(true);
  yes_ = Button(this, "Ja", "Ja#Sì");
  no_ = Button(this, "Nein", "Nein#No");
  interrupt_ = Button(this, "Unterbrechen", "Unterbrechen#Interrompere");
  grid->addWidget(MakeHintLabel(this, captionHint), 0, 0);
  grid->addWidget(code_, 0, 1, 1, 2);
  grid->addWidget(text_, 1, 0, 1, 3);
  grid->addWidget(question_, 2, 0, 1, 3);
  grid->addWidget(yes_, 3, 0);
  grid->addWidget(no_, 3, 1);
  grid->addWidget(interrupt_, 3, 2);
  yes_->setVisible(withQuestions);
  no_->setVisible(withQuestions);
  question_->setVisible(withQuestions);
  connect(yes_, &QPushButton::clicked, this, [this] { Answer(ImportAnswer::kYes); });
  connect(no_, &QPushButton::clicked, this, [this] { Answer(ImportAnswer::kNo); });
  connect(interrupt_, &QPushButton::clicked, this, &TImportProgressPanel::Interrupt);
  // The panel starts idle, disabled and with nothing shown, until SetRunning(true) is called.
  SetRunning(false);
}

void TImportProgressPanel::SetRunning(bool running) {
  setEnabled(running);
  // Every start or end of a run drops a pending interrupt, so an earlier Unterbrechen does not
  // stop the next run.
  interrupted_ = false;
  // Ja and Nein are only enabled while Ask is waiting.
  yes_->setEnabled(false);
  no_->setEnabled(false);
  if (!running) {
    code_->clear();
    text_->clear();
    question_->clear();
  }
}

ImportAnswer TImportProgressPanel::Ask(const std::string& question) {
  // Once interrupted, no question is shown and the run is told to stop at once.
  if (interrupted_) return ImportAnswer::kInterrupt;
  question_->setText(QString::fromStdString(question));
  yes_->setEnabled(true);
  no_->setEnabled(true);
  yes_->setFocus();
  // Cleared so that a click left over from an earlier question is not taken as this answer.
  answer_.reset();
  QEventLoop loop;
  // Answer quits this loop through waiting_, while the loop keeps the window responsive and the
  // caller's stack waits here.
  waiting_ = &loop;
  loop.exec();
  waiting_ = nullptr;
  question_->clear();
  yes_->setEnabled(false);
  no_->setEnabled(false);
  // If the loop ended without any answer, the run is treated as interrupted.
  return answer_.value_or(ImportAnswer::kInterrupt);
}

ImportAnswer TImportProgressPanel::Notice(const std::string& line) {
  question_->setText(QString::fromStdString(line));
  // Notices only go on the question line and never wait; only the interrupt flag decides whether
  // the run goes on.
  return interrupted_ ? ImportAnswer::kInterrupt : ImportAnswer::kContinue;
}

void TImportProgressPanel::ShowItem(const std::string& code, const std::string& text) {
  code_->setText(QString::fromStdString(code));
  text_->setPlainText(QString::fromStdString(text));
  // Lets the window repaint and handle clicks, Unterbrechen among them, during a run that never
  // returns to the main loop.
  QApplication::processEvents();
}

void TImportProgressPanel::Answer(ImportAnswer answer) {
  answer_ = answer;
  // Null when no question is pending; the answer is then only stored, and the next Ask resets it.
  if (waiting_ != nullptr) waiting_->quit();
}

void TImportProgressPanel::Interrupt() {
  interrupted_ = true;
  Answer(ImportAnswer::kInterrupt);
}

}  // namespace valmor::estimate
