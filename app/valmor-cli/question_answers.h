#pragma once
// The answer a command that may ask gets on its command line: --yes answers
// every question yes, --no every question no. Without either, the first
// question ends the command: it is written to standard error with the hint
// to repeat the command with an answer, answered no, and the command exits
// with status 1 (it asks before it writes anything).
#include <iostream>
#include <string>
#include <vector>

#include "platform/interaction/console_interaction.h"

namespace valmor::cli {

enum class GivenAnswer { kNone, kYes, kNo };

// Takes --yes or --no out of `args`; false (with the reason in the dialogue
// language) when both are given.
bool TakeAnswerOption(std::vector<std::string>& args, GivenAnswer& answer, std::string& error);

class ToolAnswers : public ConsoleInteraction {
 public:
  explicit ToolAnswers(GivenAnswer answer, std::ostream& out = std::cout,
                                std::ostream& err = std::cerr);
  using ConsoleInteraction::Confirm;
  bool Confirm(const std::string& question, bool beep, DefaultAnswer byDefault) override;
  // --yes was given.
  bool AnswersYes() const { return answer_ == GivenAnswer::kYes; }
  // A question came without an answer on the command line.
  bool Unanswered() const { return unanswered_; }
  // A question was answered no by --no.
  bool AnsweredNo() const { return answeredNo_; }

 private:
  GivenAnswer answer_;
  std::ostream& err_;
  bool unanswered_ = false;
  bool answeredNo_ = false;
};

}  // namespace valmor::cli
