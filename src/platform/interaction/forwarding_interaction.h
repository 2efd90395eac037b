#pragma once
// An Interaction that passes everything on to another one, which can be
// exchanged at any time (a window hands its logic this one and may later
// point it at a scripted interaction in tests).
#include "platform/interaction/interaction.h"

namespace valmor {

class ForwardingInteraction : public Interaction {
 public:
  explicit ForwardingInteraction(Interaction& target) : target_(&target) {}
  void SetTarget(Interaction& target) { target_ = &target; }

  void ShowError(const std::string& text) override { target_->ShowError(text); }
  void ShowWarning(const std::string& text) override { target_->ShowWarning(text); }
  void ShowInformation(const std::string& text) override { target_->ShowInformation(text); }
  using Interaction::Confirm;
  bool Confirm(const std::string& question, bool beep, DefaultAnswer byDefault) override {
    return target_->Confirm(question, beep, byDefault);
  }
  void Beep() override { target_->Beep(); }
  void SetStatusText(const std::string& text) override { target_->SetStatusText(text); }
  void ProgressStart(const std::string& caption, int total) override {
    target_->ProgressStart(caption, total);
  }
  void ProgressStep(int done) override { target_->ProgressStep(done); }
  void ProgressEnd() override { target_->ProgressEnd(); }
  void LetPendingMessagesRun() override { target_->LetPendingMessagesRun(); }

 private:
  Interaction* target_;
};

}  // namespace valmor
