/*
 * Writes errors and warnings to the error stream and information to the output stream, one line
 * each, and answers every question with the answer fixed at construction.
 */
#include "platform/interaction/console_interaction.h"

namespace valmor {

ConsoleInteraction::ConsoleInteraction(std::ostream& out, std::ostream& err,
                                       bool answerQuestionsYes)
    : out_(out), err_(err), answerYes_(answerQuestionsYes) {}

void ConsoleInteraction::ShowError(const std::string& text) { err_ << text << "\n"; }

void ConsoleInteraction::ShowWarning(const std::string& text) { err_ << text << "\n"; }

void ConsoleInteraction::ShowInformation(const std::string& text) { out_ << text << "\n"; }

bool ConsoleInteraction::Confirm(const std::string& question, bool /*beep*/,
                                 DefaultAnswer /*byDefault*/) {
  // The question is echoed to the error stream with the fixed answer appended, e.g. "Overwrite? ->
  // no", so the answer appears next to the question.
  err_ << question << (answerYes_ ? " -> yes\n" : " -> no\n");
  return answerYes_;
}

}  // namespace valmor
