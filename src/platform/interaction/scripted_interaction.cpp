/*
 * Records every message, question, beep, status text and progress caption in one log in call
 * order, hands out the scripted answers front to back, and keeps the latest status, progress step
 * and counters that tests query afterwards.
 */
#include "platform/interaction/scripted_interaction.h"

namespace valmor {

ScriptedInteraction::ScriptedInteraction(std::deque<bool> answers, bool answerWhenUnscripted)
    : answers_(std::move(answers)), answerWhenUnscripted_(answerWhenUnscripted) {}

void ScriptedInteraction::ShowError(const std::string& text) {
  log_.push_back({Kind::Error, text});
}

void ScriptedInteraction::ShowWarning(const std::string& text) {
  log_.push_back({Kind::Warning, text});
}

void ScriptedInteraction::ShowInformation(const std::string& text) {
  log_.push_back({Kind::Information, text});
}

bool ScriptedInteraction::Confirm(const std::string& question, bool beep, DefaultAnswer byDefault) {
  // Beeping first puts a Beep entry in the log just before the Question entry it belongs to.
  if (beep) Beep();
  log_.push_back({Kind::Question, question, byDefault});
  // With no scripted answer left, the fallback answer is given and counted; e.g. answers {true}
  // and two questions give true, then the fallback, with UnscriptedQuestions() at 1.
  if (answers_.empty()) {
    ++unscripted_;
    return answerWhenUnscripted_;
  }
  const bool answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void ScriptedInteraction::Beep() { log_.push_back({Kind::Beep, ""}); }

void ScriptedInteraction::SetStatusText(const std::string& text) {
  status_ = text;
  log_.push_back({Kind::Status, text});
}

void ScriptedInteraction::ProgressStart(const std::string& caption, int /*total*/) {
  progressRunning_ = true;
  lastStep_ = 0;
  log_.push_back({Kind::Progress, caption});
}

// Steps are not logged; only the latest value is kept for LastProgressStep.
void ScriptedInteraction::ProgressStep(int done) { lastStep_ = done; }

void ScriptedInteraction::ProgressEnd() { progressRunning_ = false; }

void ScriptedInteraction::LetPendingMessagesRun() { ++pendingRuns_; }

std::vector<std::string> ScriptedInteraction::Texts(Kind kind) const {
  std::vector<std::string> texts;
  for (const auto& shown : log_) {
    if (shown.kind == kind) texts.push_back(shown.text);
  }
  return texts;
}

std::vector<std::string> ScriptedInteraction::QuestionsDefaultingToYes() const {
  std::vector<std::string> texts;
  for (const auto& shown : log_) {
    if (shown.kind == Kind::Question && shown.byDefault == DefaultAnswer::kYes) {
      texts.push_back(shown.text);
    }
  }
  return texts;
}

}  // namespace valmor
