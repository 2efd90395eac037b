#pragma once
// The command-line tool's Interaction: errors and warnings go to standard
// error, information to standard output; questions get a fixed answer (batch
// work never waits for a person); status and progress are not shown.
#include <ostream>

#include "platform/interaction/interaction.h"

namespace valmor {

class ConsoleInteraction : public Interaction {
 public:
  ConsoleInteraction(std::ostream& out, std::ostream& err, bool answerQuestionsYes = false);

  void ShowError(const std::string& text) override;
  void ShowWarning(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  using Interaction::Confirm;
  // Batch work answers every question the same way, whatever its default.
  bool Confirm(const std::string& question, bool beep, DefaultAnswer byDefault) override;
  void Beep() override {}
  void SetStatusText(const std::string&) override {}
  void ProgressStart(const std::string&, int) override {}
  void ProgressStep(int) override {}
  void ProgressEnd() override {}
  void LetPendingMessagesRun() override {}

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool answerYes_;
};

}  // namespace valmor
