/*
 * Creates the status label and the progress bar and adds them to the window's layout.
 * TToolInteraction writes status texts and progress to these widgets, while its messages and
 * questions go to the message-box interaction or to a test target.
 */
#include "tools/ui/tool_panels.h"

#include <QApplication>
#include <QBoxLayout>

namespace valmor {

TToolPanels::TToolPanels(QWidget* window, QBoxLayout* layout)
    : msgPanel_(new QLabel(window)), progress_(new QProgressBar(window)) {
  msgPanel_->setObjectName("msgPanel");
  msgPanel_->setFrameShape(QFrame::Panel);
  msgPanel_->setFrameShadow(QFrame::Sunken);
  msgPanel_->setFixedHeight(24);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  layout->addWidget(msgPanel_);
  layout->addWidget(progress_);
}

TToolInteraction::TToolInteraction(QWidget* window, const TToolPanels& panels)
    : boxes_(window), msgPanel_(panels.MsgPanel()), progress_(panels.Progress()) {}

void TToolInteraction::SetStatusText(const std::string& text) {
  msgPanel_->setText(QString::fromStdString(text));
}

void TToolInteraction::ProgressStart(const std::string& /*caption*/, int total) {
  // std::max keeps the range at least 0..1, so a total of zero or less does not produce Qt's
  // busy-indicator range of 0..0.
  progress_->setRange(0, std::max(total, 1));
  progress_->setValue(0);
}

void TToolInteraction::ProgressStep(int done) {
  // Clamping to the current range keeps a count beyond the total at full and a negative count at
  // empty.
  progress_->setValue(std::clamp(done, progress_->minimum(), progress_->maximum()));
}

void TToolInteraction::ProgressEnd() { progress_->setValue(0); }

// Lets the panel and the bar repaint while long work runs on the UI thread.
void TToolInteraction::LetPendingMessagesRun() { QApplication::processEvents(); }

}  // namespace valmor
