/*
 * Adapts the logic layer's Interaction to Qt. Messages and questions go to the message_boxes
 * functions with parent_ as owner. Status text goes to panel 0 of status_, and progress to a bar
 * that is added to status_ once. parent_, status_ and progress_ are QPointers, so each becomes
 * null when its widget is destroyed, and the null checks then skip the work.
 */
#include "platform/widgets/qt_interaction.h"

#include <QApplication>

#include "platform/widgets/message_boxes.h"

namespace valmor {

namespace {
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
}  // namespace

QtInteraction::QtInteraction(QWidget* parent, TStatusPanels* status)
    : parent_(parent), status_(status) {}

void QtInteraction::ShowError(const std::string& text) { valmor::ShowError(parent_, Text(text)); }

void QtInteraction::ShowWarning(const std::string& text) {
  valmor::ShowWarning(parent_, Text(text));
}

void QtInteraction::ShowInformation(const std::string& text) {
  valmor::ShowInformation(parent_, Text(text));
}

// DefaultAnswer is mapped one to one onto QuestionDefault, so a kYes question also blocks Escape
// and the close button.
bool QtInteraction::Confirm(const std::string& question, bool beep, DefaultAnswer byDefault) {
  return valmor::Confirm(
      parent_, Text(question), beep,
      byDefault == DefaultAnswer::kYes ? QuestionDefault::kYes : QuestionDefault::kNo);
}

void QtInteraction::Beep() { QApplication::beep(); }

void QtInteraction::SetStatusText(const std::string& text) {
  // With no status bar set, or after it is destroyed, status text is dropped silently.
  if (status_) status_->SetPanelText(0, Text(text));
}

void QtInteraction::ProgressStart(const std::string& caption, int total) {
  SetStatusText(caption);
  if (!status_) return;
  // The bar is created once and reused by later passes. If the status bar is replaced, the bar
  // stays with the old one.
  if (!progress_) {
    progress_ = new QProgressBar(status_);
    progress_->setMaximumWidth(200);
    status_->addWidget(progress_);
  }
  // A negative total is clamped to 0. A range of 0 to 0 makes QProgressBar show its busy indicator
  // instead of a percentage.
  progress_->setRange(0, std::max(total, 0));
  progress_->setValue(0);
  progress_->show();
}

void QtInteraction::ProgressStep(int done) {
  if (progress_) progress_->setValue(done);
}

void QtInteraction::ProgressEnd() {
  if (progress_) progress_->hide();
  // Clears panel 0, which ProgressStart filled with the caption.
  SetStatusText({});
}

// Unlike the loading window and the print progress, this also runs user input events.
void QtInteraction::LetPendingMessagesRun() { QApplication::processEvents(); }

}  // namespace valmor
