#include "platform/widgets/loading_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace valmor {

LoadingWindow::LoadingWindow(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowMinimizeButtonHint),
      panel_(new QLabel(this)),
      code_(new QLabel(this)) {
  setObjectName("LoadingWindow");
  // The window at work keeps the keyboard: it is shown again when the fill
  // is over, with its shortcuts.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Panel);
  frame->setFrameShadow(QFrame::Sunken);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(panel_);
  inner->addWidget(code_);
  layout->addWidget(frame);
  panel_->setAlignment(Qt::AlignCenter);
  code_->setAlignment(Qt::AlignCenter);
  setFixedSize(300, 100);
}

LoadingWindow::~LoadingWindow() { Close(); }

void LoadingWindow::Open(const QString& caption) {
  if (open_) return;
  open_ = true;
  setWindowTitle(caption);
  panel_->clear();
  code_->clear();
  if (QWidget* owner = parentWidget(); owner != nullptr && owner->isVisible()) {
    const QRect frame = owner->geometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  show();
  raise();
  // Drawn now: the fill that follows lets no messages run.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LoadingWindow::ShowText(const QString& text) {
  if (!open_) return;
  (panel_->text().isEmpty() ? panel_ : code_)->setText(text);
  if (isVisible()) repaint();
}

void LoadingWindow::Close() {
  if (!open_) return;
  open_ = false;
  // Where the window system gave the loading window the keyboard anyway,
  // the window that owns it gets it back.
  const bool tookKeyboard = QApplication::activeWindow() == this;
  hide();
  QApplication::restoreOverrideCursor();
  QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  if (tookKeyboard && owner != nullptr && owner->isVisible()) {
    owner->activateWindow();
    QApplication::setActiveWindow(owner);
  }
}

QString LoadingWindow::PanelText() const { return panel_->text(); }
QString LoadingWindow::CodeText() const { return code_->text(); }

void LoadingWindow::closeEvent(QCloseEvent* event) {
  // Closed by the pass that opened it, never by the user.
  if (open_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void LoadingWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
  // Minimising the loading window minimises the program.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window->isVisible()) window->showMinimized();
  }
}

LoadingInteraction::LoadingInteraction(Interaction& target, QWidget* owner)
    : ForwardingInteraction(target), window_(new LoadingWindow(owner)) {}

void LoadingInteraction::SetStatusText(const std::string& text) {
  if (depth_ > 0 && window_) {
    window_->ShowText(QString::fromStdString(text));
    return;
  }
  ForwardingInteraction::SetStatusText(text);
}

void LoadingInteraction::ProgressStart(const std::string& caption, int /*total*/) {
  if (depth_++ > 0 || !window_) return;
  ++opened_;
  window_->Open(QString::fromStdString(caption));
}

void LoadingInteraction::ProgressStep(int /*done*/) {}

void LoadingInteraction::ProgressEnd() {
  if (depth_ == 0) return;
  if (--depth_ == 0 && window_) window_->Close();
}

}  // namespace valmor
