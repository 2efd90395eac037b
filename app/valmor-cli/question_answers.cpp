/*
 * Reads --yes or --no and answers confirmations from them. With an answer, each question goes to
 * ConsoleInteraction, and --no is recorded. Without one, the first question and a hint go to
 * standard error, and every question is refused. Once that happens, later questions are also
 * refused, without a further message.
 */
#include "question_answers.h"

#include <algorithm>

#include "foundation/bilingual.h"

namespace valmor::cli {

bool TakeAnswerOption(std::vector<std::string>& args, GivenAnswer& answer, std::string& error) {
  // std::erase removes every copy, so a repeated --yes counts once.
  const bool yes = std::erase(args, std::string("--yes")) > 0;
  const bool no = std::erase(args, std::string("--no")) > 0;
  if (yes && no) {
    error = UiText("--yes und --no schließen sich aus", "--yes e --no si escludono");
    return false;
  }
  answer = yes ? GivenAnswer::kYes : no ? GivenAnswer::kNo : GivenAnswer::kNone;
  return true;
}

ToolAnswers::ToolAnswers(GivenAnswer answer, std::ostream& out,
                                           std::ostream& err)
    : ConsoleInteraction(out, err, answer == GivenAnswer::kYes), answer_(answer), err_(err) {}

bool ToolAnswers::Confirm(const std::string& question, bool beep,
                                   DefaultAnswer byDefault) {
  if (answer_ != GivenAnswer::kNone && !unanswered_) {
    // Recorded on every question answered under --no, before the base class answers it.
    if (answer_ == GivenAnswer::kNo) answeredNo_ = true;
    return ConsoleInteraction::Confirm(question, beep, byDefault);
  }
  // The question and hint are written once; later unanswered questions only return false.
  if (!unanswered_) {
    err_ << question << "\n"
         << UiText("Keine Antwort: nichts wurde geändert. Wiederholen Sie den Befehl mit --yes "
                   "oder --no.",
                   "Nessuna risposta: nulla è stato modificato. Ripetere il comando con --yes o "
                   "--no.")
         << "\n";
  }
  unanswered_ = true;
  return false;
}

}  // namespace valmor::cli
