#pragma once
// The questions of a bulk import, asked position by position. The window
// answers them with its question line ("Ja", "Nein", "Weiter",
// "Unterbrechen"), the command line with its --yes / --no, tests from a
// script.
#include <functional>
#include <string>

#include "platform/interaction/interaction.h"

namespace valmor::estimate {

enum class ImportAnswer {
  kYes,        // "Ja": go ahead with this item
  kNo,         // "Nein": skip it
  kContinue,   // "Weiter": skip it (after a notice)
  kInterrupt,  // "Unterbrechen": call the whole run off
};

class ImportQuestions {
 public:
  virtual ~ImportQuestions() = default;
  // A question answered with Ja or Nein (or by interrupting).
  virtual ImportAnswer Ask(const std::string& question) = 0;
  // A line the user acknowledges with "Weiter" (or by interrupting); the
  // item is skipped either way.
  virtual ImportAnswer Notice(const std::string& line) = 0;
  // The item being processed: its display code and its text.
  virtual void ShowItem(const std::string& /*code*/, const std::string& /*text*/) {}
  // "Unterbrechen" pressed while no question was pending; asked before
  // each item.
  virtual bool Interrupted() { return false; }
};

// Questions asked through an Interaction: Yes and No as answered, a notice
// shown as a warning. `calledOff`, asked after every question and before
// every item, interrupts the run (a command without --yes/--no, a window's
// "Unterbrechen").
class InteractionQuestions : public ImportQuestions {
 public:
  explicit InteractionQuestions(Interaction& ui, std::function<bool()> calledOff = {})
      : ui_(ui), calledOff_(std::move(calledOff)) {}
  ImportAnswer Ask(const std::string& question) override;
  ImportAnswer Notice(const std::string& line) override;
  bool Interrupted() override { return calledOff_ && calledOff_(); }

 private:
  Interaction& ui_;
  std::function<bool()> calledOff_;
};

}  // namespace valmor::estimate
