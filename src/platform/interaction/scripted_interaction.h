#pragma once
// An Interaction for tests and batch runs: records everything shown and
// answers questions from a list given in advance.
#include <deque>
#include <string>
#include <vector>

#include "platform/interaction/interaction.h"

namespace valmor {

class ScriptedInteraction : public Interaction {
 public:
  enum class Kind { Error, Warning, Information, Question, Beep, Status, Progress };
  struct Shown {
    Kind kind;
    std::string text;  // message, question, status text or progress caption
    // Questions: the answer their default button gives (what Enter answers).
    DefaultAnswer byDefault = DefaultAnswer::kNo;
    bool operator==(const Shown&) const = default;
  };

  // Answers for the coming questions, in order. When they run out, questions
  // are answered with `answerWhenUnscripted` and counted as unscripted.
  explicit ScriptedInteraction(std::deque<bool> answers = {}, bool answerWhenUnscripted = false);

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

  void AddAnswer(bool yes) { answers_.push_back(yes); }

  const std::vector<Shown>& Log() const { return log_; }
  // Texts of one kind, in order.
  std::vector<std::string> Texts(Kind kind) const;
  // The questions asked whose default button is Yes, in order.
  std::vector<std::string> QuestionsDefaultingToYes() const;
  const std::string& StatusText() const { return status_; }
  int UnscriptedQuestions() const { return unscripted_; }
  int LastProgressStep() const { return lastStep_; }
  bool ProgressRunning() const { return progressRunning_; }
  int PendingMessageRuns() const { return pendingRuns_; }

 private:
  std::deque<bool> answers_;
  bool answerWhenUnscripted_;
  std::vector<Shown> log_;
  std::string status_;
  int unscripted_ = 0;
  int lastStep_ = 0;
  bool progressRunning_ = false;
  int pendingRuns_ = 0;
};

}  // namespace valmor
