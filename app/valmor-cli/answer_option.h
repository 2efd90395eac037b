#pragma once
// The --yes / --no of a command that may ask questions. Batch work never
// waits for a person: with --yes or --no every question gets that answer;
// without either, the first question is written to standard error and the
// command stops there without writing anything (exit status 1).
#include <optional>
#include <string>
#include <vector>

#include "platform/interaction/forwarding_interaction.h"

namespace valmor::cli {

// Takes --yes or --no out of `args`: the answer, or empty when neither was
// given. Both given: false with the reason in `error`.
bool TakeAnswerOption(std::vector<std::string>& args, std::optional<bool>& answer,
                      std::string& error);

// The usage text of the option, for the commands' usage lines.
inline constexpr const char* kAnswerUsage = "[--yes|--no]";

// An Interaction whose questions get the command's answer; without one the
// first question is written to standard error as unanswered and answered
// no, and Unanswered() tells the command to stop.
class AnsweringInteraction : public ForwardingInteraction {
 public:
  AnsweringInteraction(Interaction& target, const char* command, std::optional<bool> answer)
      : ForwardingInteraction(target), command_(command), answer_(answer) {}
  using Interaction::Confirm;
  bool Confirm(const std::string& question, bool beep, DefaultAnswer byDefault) override;
  // The answer to `question`, or empty after reporting it as unanswered.
  std::optional<bool> Answer(const std::string& question);
  bool Unanswered() const { return unanswered_; }

 private:
  const char* command_;
  std::optional<bool> answer_;
  bool unanswered_ = false;
};

}  // namespace valmor::cli
