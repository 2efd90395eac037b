#pragma once
// How logic talks to the user. Logic libraries never show windows; they call
// this interface, which the desktop program implements with message boxes, a
// status bar and a progress bar, the command-line tool with standard error,
// and tests with ScriptedInteraction.
//
// Texts arrive already chosen in the dialogue language (UiText).
#include <string>

namespace valmor {

class Interaction {
 public:
  virtual ~Interaction() = default;

  // Message dialogs with an OK button.
  virtual void ShowError(const std::string& text) = 0;
  virtual void ShowWarning(const std::string& text) = 0;
  virtual void ShowInformation(const std::string& text) = 0;
  // Which answer Enter (the default button) gives to a question. A question
  // whose No throws away what the user typed ("save the changes?") defaults
  // to Yes, so that Enter keeps the work; every other question to No.
  enum class DefaultAnswer { kNo, kYes };
  // A Yes/No question, after a beep when `beep`; true for Yes.
  virtual bool Confirm(const std::string& question, bool beep, DefaultAnswer byDefault) = 0;
  // A question whose default is No.
  bool Confirm(const std::string& question, bool beep) {
    return Confirm(question, beep, DefaultAnswer::kNo);
  }
  virtual void Beep() = 0;

  // The first panel of the status bar of the window at work ("" clears it).
  virtual void SetStatusText(const std::string& text) = 0;

  // Progress of a long pass: Start with the number of steps, Step with the
  // steps done so far, End when the pass is over (also after a failure).
  virtual void ProgressStart(const std::string& caption, int total) = 0;
  virtual void ProgressStep(int done) = 0;
  virtual void ProgressEnd() = 0;

  // Lets pending window messages run during a long pass.
  virtual void LetPendingMessagesRun() = 0;
};

}  // namespace valmor
