/*
 * Takes --yes/--no out of the arguments and gives every question that fixed answer; without one,
 * it reports the first question as unanswered, once, and marks the command to stop.
 */
#include "answer_option.h"

#include <iostream>

#include "foundation/bilingual.h"
#include "print_args.h"

namespace valmor::cli {

bool TakeAnswerOption(std::vector<std::string>& args, std::optional<bool>& answer,
                      std::string& error) {
  // Both flags are taken out before the conflict check, so neither stays behind to be reported as
  // an unexpected argument.
  const bool yes = TakeFlag(args, "--yes");
  const bool no = TakeFlag(args, "--no");
  if (yes && no) {
    error = UiText("--yes und --no schließen sich aus", "--yes e --no si escludono");
    return false;
  }
  if (yes || no) answer = yes;
  return true;
}

std::optional<bool> AnsweringInteraction::Answer(const std::string& question) {
  if (answer_) return answer_;
  // Only the first unanswered question is written; later ones return empty silently.
  if (!unanswered_) {
    std::cerr << "valmor-cli " << command_ << ": " << question << "\n"
              << UiText("Keine Antwort (--yes oder --no): nichts wurde geschrieben",
                        "Nessuna risposta (--yes o --no): non è stato scritto nulla")
              << "\n";
  }
  unanswered_ = true;
  return std::nullopt;
}

// The beep and default arguments are ignored; no answer counts as no.
bool AnsweringInteraction::Confirm(const std::string& question, bool, DefaultAnswer) {
  return Answer(question).value_or(false);
}

}  // namespace valmor::cli
