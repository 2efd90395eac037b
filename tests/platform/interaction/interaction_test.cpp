/*
 * Tests three implementations of the user interaction interface: a scripted one that answers
 * questions from a list and logs everything shown, a forwarding one that passes each call on to
 * another interaction, and a console one that writes to an output and an error stream. The
 * scripted log records kind, text and default answer in call order, so tests can check exactly
 * what a user would have seen.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/interaction/console_interaction.h"
#include "platform/interaction/forwarding_interaction.h"
#include "platform/interaction/scripted_interaction.h"

namespace valmor {
namespace {

using Kind = ScriptedInteraction::Kind;

TEST(ScriptedInteraction, RecordsWhatWasShownAndAnswersFromTheScript) {
  // The script {true, false} answers the first two questions; the third has no scripted answer,
  // returns false here and is counted as unscripted.
  ScriptedInteraction ui({true, false});
  Interaction& asInterface = ui;
  asInterface.ShowError("Fehler");
  EXPECT_TRUE(asInterface.Confirm("Neue Variante anlegen?", true));
  EXPECT_FALSE(asInterface.Confirm("Ignorare le modifiche?", false));
  EXPECT_FALSE(asInterface.Confirm("unscripted", false));
  asInterface.SetStatusText("Un valore deve essere inserito");
  // A Beep entry comes before the first question but not the others; in this test and the next,
  // Beeps appear only before questions whose second argument is true.
  EXPECT_EQ(ui.Log(), (std::vector<ScriptedInteraction::Shown>{
                          {Kind::Error, "Fehler"},
                          {Kind::Beep, ""},
                          {Kind::Question, "Neue Variante anlegen?"},
                          {Kind::Question, "Ignorare le modifiche?"},
                          {Kind::Question, "unscripted"},
                          {Kind::Status, "Un valore deve essere inserito"},
                      }));
  EXPECT_EQ(ui.UnscriptedQuestions(), 1);
  EXPECT_EQ(ui.StatusText(), "Un valore deve essere inserito");
  // Three questions are logged, the unscripted one included.
  EXPECT_EQ(ui.Texts(Kind::Question).size(), 3u);
}

TEST(ScriptedInteraction, RecordsTheDefaultAnswerOfEveryQuestion) {
  using Default = Interaction::DefaultAnswer;
  ScriptedInteraction target;
  ForwardingInteraction ui(target);  // the default reaches the target unchanged
  // A question asked without a default is logged with kNo.
  ui.Confirm("Position löschen?", false);
  ui.Confirm("Änderungen speichern?", false, Default::kYes);
  ui.Confirm("Änderungen ignorieren?", true, Default::kNo);
  EXPECT_EQ(target.Log(), (std::vector<ScriptedInteraction::Shown>{
                              {Kind::Question, "Position löschen?", Default::kNo},
                              {Kind::Question, "Änderungen speichern?", Default::kYes},
                              {Kind::Beep, ""},
                              {Kind::Question, "Änderungen ignorieren?", Default::kNo},
                          }));
  // Only the question asked with kYes is listed.
  EXPECT_EQ(target.QuestionsDefaultingToYes(), std::vector<std::string>{"Änderungen speichern?"});
}

TEST(ScriptedInteraction, FollowsProgressAndPendingMessages) {
  ScriptedInteraction ui;
  ui.ProgressStart("Reindizieren", 10);
  ui.ProgressStep(4);
  // LetPendingMessagesRun is only counted; the progress keeps running through it.
  ui.LetPendingMessagesRun();
  EXPECT_TRUE(ui.ProgressRunning());
  EXPECT_EQ(ui.LastProgressStep(), 4);
  ui.ProgressEnd();
  EXPECT_FALSE(ui.ProgressRunning());
  EXPECT_EQ(ui.PendingMessageRuns(), 1);
}

TEST(ConsoleInteraction, MessagesGoToTheirStreams) {
  std::ostringstream out, err;
  ConsoleInteraction ui(out, err);
  ui.ShowError("E");
  ui.ShowInformation("I");
  // The console answers no without waiting for input, even when true is passed, and echoes the
  // question with "-> no" on the error stream.
  EXPECT_FALSE(ui.Confirm("Q?", true));
  EXPECT_EQ(out.str(), "I\n");
  EXPECT_EQ(err.str(), "E\nQ? -> no\n");
}

}  // namespace
}  // namespace valmor
