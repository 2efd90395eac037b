#pragma once
// The lower part the maintenance windows share: the status panel
// ("msgPanel") and the progress bar, and the Interaction that shows the
// tools' status texts and progress there while their messages and
// questions go to message boxes (or, in tests, to a scripted target).
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "platform/interaction/interaction.h"
#include "platform/widgets/qt_interaction.h"

class QBoxLayout;

namespace valmor {

class TToolPanels {
 public:
  // Adds the panel and the bar to `layout` of `window`.
  TToolPanels(QWidget* window, QBoxLayout* layout);
  QLabel* MsgPanel() const { return msgPanel_; }
  QProgressBar* Progress() const { return progress_; }

 private:
  QLabel* msgPanel_;
  QProgressBar* progress_;
};

class TToolInteraction : public Interaction {
 public:
  TToolInteraction(QWidget* window, const TToolPanels& panels);
  // Messages and questions go to `target` instead of message boxes (tests).
  void SetMessageTarget(Interaction* target) { target_ = target; }

  void ShowError(const std::string& text) override { Target().ShowError(text); }
  void ShowWarning(const std::string& text) override { Target().ShowWarning(text); }
  void ShowInformation(const std::string& text) override { Target().ShowInformation(text); }
  using Interaction::Confirm;
  bool Confirm(const std::string& question, bool beep, DefaultAnswer byDefault) override {
    return Target().Confirm(question, beep, byDefault);
  }
  void Beep() override { Target().Beep(); }
  void SetStatusText(const std::string& text) override;
  void ProgressStart(const std::string& caption, int total) override;
  void ProgressStep(int done) override;
  void ProgressEnd() override;
  void LetPendingMessagesRun() override;

 private:
  Interaction& Target() { return target_ != nullptr ? *target_ : boxes_; }

  QtInteraction boxes_;
  Interaction* target_ = nullptr;
  QLabel* msgPanel_;
  QProgressBar* progress_;
};

}  // namespace valmor
