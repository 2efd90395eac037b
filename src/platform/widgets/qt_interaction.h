#pragma once
// The desktop program's way of talking to the user for the logic layer:
// message boxes with their icons, Yes/No questions after an optional beep,
// the status text in the first panel of the window at work, a progress bar
// in that window's status bar, and letting pending window messages run.
#include <QPointer>
#include <QProgressBar>

#include "platform/interaction/interaction.h"
#include "platform/widgets/status_panels.h"

namespace valmor {

class QtInteraction : public Interaction {
 public:
  // `parent` owns the message boxes; `status` receives status text and the
  // progress bar (either may be null).
  explicit QtInteraction(QWidget* parent = nullptr, TStatusPanels* status = nullptr);

  void SetParent(QWidget* parent) { parent_ = parent; }
  void SetStatusPanels(TStatusPanels* status) { status_ = status; }

  void ShowError(const std::string& text) override;
  void ShowWarning(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  using Interaction::Confirm;
  bool Confirm(const std::string& question, bool beep, DefaultAnswer byDefault) override;
  void Beep() override;
  void SetStatusText(const std::string& text) override;
  void ProgressStart(const std::string& caption, int total) override;
  void ProgressStep(int done) override;
  void ProgressEnd() override;
  void LetPendingMessagesRun() override;

 private:
  QPointer<QWidget> parent_;
  QPointer<TStatusPanels> status_;
  QPointer<QProgressBar> progress_;
};

}  // namespace valmor
