#include "estimate/import_questions.h"

namespace valmor::estimate {

ImportAnswer InteractionQuestions::Ask(const std::string& question) {
  const bool yes = ui_.Confirm(question, false);
  // The interruption is checked after the answer and overrides it, so a Yes given while the run is
  // called off still interrupts.
  if (Interrupted()) return ImportAnswer::kInterrupt;
  return yes ? ImportAnswer::kYes : ImportAnswer::kNo;
}

ImportAnswer InteractionQuestions::Notice(const std::string& line) {
  ui_.ShowWarning(line);
  return Interrupted() ? ImportAnswer::kInterrupt : ImportAnswer::kContinue;
}

}  // namespace valmor::estimate
