// The position import: new and extended positions, the code range, the
// questions answered from a script, and the promise that an interrupted or
// failing run leaves the target's files byte for byte as before.
#include "estimate/position_import.h"

#include <gtest/gtest.h>

#include <deque>

#include "estimate_fixture.h"
#include "store/backup_files.h"
#include "store/folder_snapshot.h"

namespace valmor::estimate {
namespace {

using store::TextKind;

// The last message, question or status text shown.
std::string LastShown(const ScriptedInteraction& ui) {
  // Walks the log from its newest entry and skips empty texts, beeps and progress updates. It
  // returns "" when nothing else was shown.
  for (auto it = ui.Log().rbegin(); it != ui.Log().rend(); ++it) {
    if (!it->text.empty() && it->kind != ScriptedInteraction::Kind::Beep &&
        it->kind != ScriptedInteraction::Kind::Progress) {
      return it->text;
    }
  }
  return "";
}

// Answers from a list; records every question and notice.
class ScriptedQuestions : public ImportQuestions {
 public:
  // Ask and Notice take answers from one shared queue, in the order they are called. Once the
  // queue is empty, Ask answers yes and Notice answers continue.
  explicit ScriptedQuestions(std::deque<ImportAnswer> answers = {})
      : answers_(std::move(answers)) {}
  // Questions and notices both go into asked, so asked holds them in the order the import raised
  // them.
  ImportAnswer Ask(const std::string& question) override {
    asked.push_back(question);
    return Next(ImportAnswer::kYes);
  }
  ImportAnswer Notice(const std::string& line) override {
    asked.push_back(line);
    return Next(ImportAnswer::kContinue);
  }
  void ShowItem(const std::string& code, const std::string&) override { shown.push_back(code); }
  std::vector<std::string> asked;
  std::vector<std::string> shown;

 private:
  ImportAnswer Next(ImportAnswer unscripted) {
    if (answers_.empty()) return unscripted;
    const ImportAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  std::deque<ImportAnswer> answers_;
};

class PositionImportTest : public EstimateTest {
 protected:
  // Adds a project text table at project_/"text" beside the standard archive, so imports can take
  // texts over into it.
  void SetUp() override {
    EstimateTest::SetUp();
    ASSERT_TRUE(texts_.Create(project_ / "text", true, TextKind::kProject, "4M0SN2SN2SN2SN2", true));
    ASSERT_FALSE(texts_.Open(project_ / "text", TextKind::kProject).empty());
  }
  void TearDown() override {
    // Closes slot 1, where MakeSource opens the source positions, before the base TearDown closes
    // slot 0.
    massen_.Close(1);
    EstimateTest::TearDown();
  }

  PositionImportResult Run(const PositionImport& import, ScriptedQuestions& questions) {
    return ImportPositions({massen_, texts_, ui_}, import, questions);
  }
  PositionImportResult Run(const PositionImport& import) {
    ScriptedQuestions questions;
    return Run(import, questions);
  }
  // Returns an empty vector both for a missing position and for one without lines. The tests use
  // Exists to tell the two apart.
  std::vector<std::string> Lines(const std::string& code, int variant) {
    const auto position = massen_.Read(code, variant, 0, store::MassenRead::kAllLines);
    return position ? position->lines : std::vector<std::string>{};
  }
  // The files of the open project, with its tables closed while they are read.
  std::map<std::string, std::string> Files() {
    // Closing and reopening the tables leaves the project's positions table at 0 in euro, whatever
    // it was before.
    massen_.Close(0);
    texts_.Close(TextKind::kProject);
    auto files = testing::SnapshotFolder(project_);
    EXPECT_TRUE(massen_.Open(project_, 0, true));
    EXPECT_FALSE(texts_.Open(project_ / "text", TextKind::kProject).empty());
    return files;
  }
  // A second project with its own positions and project texts, opened as
  // the source; `euro` its currency.
  void MakeSource(bool euro, const std::function<void()>& fill) {
    // Inside this class, source_ names this path and hides the fixture's TListSource member of the
    // same name.
    source_ = folder_.Path() / "source";
    std::filesystem::create_directories(source_);
    massen_.Close(0);
    ASSERT_TRUE(massen_.Create(source_ / "massen", true));
    // The source is opened at 0 while fill runs, so the writes in the fill callbacks land in the
    // source table.
    ASSERT_TRUE(massen_.Open(source_, 0, euro));
    fill();
    massen_.Close(0);
    // The project goes back to 0 and the source moves to slot 1. This is the slot
    // import.sourceSlot = 1 refers to.
    ASSERT_TRUE(massen_.Open(project_, 0, true));
    ASSERT_TRUE(massen_.Open(source_, 1, euro));
    ASSERT_TRUE(
        texts_.Create(source_ / "text", true, TextKind::kProject, "4M0SN2SN2SN2SN2", euro));
    // The source's texts are created in the source currency and opened as the second project text
    // table, which SourceText writes to.
    ASSERT_FALSE(texts_.Open(source_ / "text", TextKind::kProjectSecond).empty());
  }
  // Writes a text into the source's project texts, with the Italian forms copied from the German
  // ones.
  void SourceText(const std::string& code, const std::string& german, double price, bool euro) {
    store::TText text;
    text.code = code;
    text.fullGerman = text.shortGerman = text.longGerman = german;
    text.fullItalian = text.shortItalian = text.longItalian = german;
    text.price = price;
    text.euro = euro;
    ASSERT_TRUE(texts_.Write(TextKind::kProjectSecond, text));
  }
  static PositionImport FromVariant(int source, int target) {
    PositionImport import;
    import.sourceVariant = source;
    import.targetVariant = target;
    return import;
  }

  std::filesystem::path source_;
};

TEST_F(PositionImportTest, ANewPositionGetsTheLabelAndTitleBeforeItsLines) {
  Text("01.02.03.04", "Aushub");
  Put("01.02.03.04", 12.5, {"=2", "=3"}, 1);
  PositionImport import = FromVariant(1, 0);
  import.targetLabel = "!B";
  import.title = "Keller";
  // There is no such position yet at variant 0, so it is created with the label "!B" and the title
  // "Keller" in front of the lines.
  const auto result = Run(import);
  EXPECT_EQ(result.outcome, ImportOutcome::kCompleted);
  EXPECT_EQ(result.copied, 1);
  EXPECT_EQ(Lines("01.02.03.04", 0), (std::vector<std::string>{"!B", "Keller", "=2", "=3"}));
  const auto copied = massen_.Read("01.02.03.04", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(copied);
  // The quantity is evaluated from the copied lines, 2 + 3 = 5, and the source price 12.5 comes
  // along.
  EXPECT_DOUBLE_EQ(copied->quantity, 5);
  EXPECT_DOUBLE_EQ(copied->price, 12.5);
  EXPECT_EQ(LastShown(ui_), "Import beendet.");
}

TEST_F(PositionImportTest, AnExistingPositionIsExtendedAndKeepsItsPrice) {
  Put("01.02.03.04", 7, {"=4"}, 0);
  Put("01.02.03.04", 12.5, {"=2", "=3"}, 1);
  PositionImport import = FromVariant(1, 0);
  import.targetLabel = "!B";
  import.title = "Keller";
  ScriptedQuestions questions;
  // The default answer yes to the summing question extends the existing position.
  const auto result = Run(import, questions);
  EXPECT_EQ(result.appended, 1);
  EXPECT_EQ(questions.asked, (std::vector<std::string>{"Position zur bestehenden summieren?"}));
  // The imported block follows the existing "=4", so the quantity becomes 4 + 2 + 3 = 9. The
  // target keeps its own price 7 instead of taking 12.5.
  EXPECT_EQ(Lines("01.02.03.04", 0),
            (std::vector<std::string>{"=4", "!B", "Keller", "=2", "=3"}));
  const auto extended = massen_.Read("01.02.03.04", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(extended);
  EXPECT_DOUBLE_EQ(extended->quantity, 9);
  EXPECT_DOUBLE_EQ(extended->price, 7);
}

TEST_F(PositionImportTest, InvalidInputWritesNothing) {
  Put("01.02.03.04", 1, {"=2"}, 1);
  const auto before = Files();
  struct Case {
    const char* name;
    PositionImport import;
    std::string message;
    ImportOutcome outcome;
  };
  PositionImport withoutBang = FromVariant(1, 0);
  withoutBang.targetLabel = "B";
  PositionImport badFilter = FromVariant(1, 0);
  badFilter.sourceLabels = "B";
  PositionImport empty = FromVariant(1, 0);
  empty.fromCode = "02.00.00.01";
  const Case cases[] = {
      {"label without !", withoutBang, "Kürzel ohne ! am Anfang", ImportOutcome::kInvalid},
      {"invalid filter", badFilter, "Fehler in der Kürzelangabe", ImportOutcome::kInvalid},
      {"nothing in range", empty, "Keine entsprechende Position gefunden.",
       ImportOutcome::kNothingFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.import).outcome, c.outcome);
    EXPECT_EQ(LastShown(ui_), c.message);
    // Each invalid run must leave every file in the project folder exactly as it was before.
    EXPECT_TRUE(Files() == before);
  }
}

TEST_F(PositionImportTest, TheUpperBoundTakesInTheSuffixCodesOfItsPosition) {
  for (const char* code : {"01.02.03.03", "01.02.03.04", "01.02.03.04a", "01.02.03.04z",
                           "01.02.03.05"}) {
    Put(code, 1, {"=1"}, 1);
  }
  PositionImport import = FromVariant(1, 0);
  import.fromCode = "01.02.03.04";
  import.toCode = "01.02.03.04";
  EXPECT_EQ(Run(import).copied, 3);
  EXPECT_FALSE(massen_.Exists("01.02.03.03", 0));
  EXPECT_TRUE(massen_.Exists("01.02.03.04z", 0));
  EXPECT_FALSE(massen_.Exists("01.02.03.05", 0));
  // Bounds are compared in storage form. "01020304 " padded with a space admits "01020304a" but
  // not "01020305", and a suffixed bound "01020304a" rejects "01020305a".
  EXPECT_TRUE(WithinUpperBound("01020304a", "01020304 "));
  EXPECT_FALSE(WithinUpperBound("01020305", "01020304 "));
  EXPECT_FALSE(WithinUpperBound("01020305a", "01020304a"));
}

TEST_F(PositionImportTest, ScriptedAnswersDecidePositionByPosition) {
  Put("01.02.03.04", 1, {"=1"}, 0);
  for (const char* code : {"01.02.03.04", "01.02.03.05", "01.02.03.06"}) Put(code, 1, {"=2"}, 1);
  PositionImport import = FromVariant(1, 0);
  import.askCopy = true;
  import.noFormulas = true;
  // The answers are used in order. "No" to summing into the existing 04 skips it, "yes" inserts
  // 05, and "no" leaves out 06.
  ScriptedQuestions questions({ImportAnswer::kNo, ImportAnswer::kYes, ImportAnswer::kNo});
  const auto result = Run(import, questions);
  EXPECT_EQ(questions.asked, (std::vector<std::string>{"Position zur bestehenden summieren?",
                                                       "Position einfügen?", "Position einfügen?"}));
  // Every candidate is shown in dotted form, whether or not it is then taken.
  EXPECT_EQ(questions.shown,
            (std::vector<std::string>{"01.02.03.04", "01.02.03.05", "01.02.03.06"}));
  EXPECT_EQ(result.copied, 1);
  EXPECT_EQ(result.skipped, 2);
  EXPECT_EQ(Lines("01.02.03.04", 0), std::vector<std::string>{"=1"});
  EXPECT_TRUE(massen_.Exists("01.02.03.05", 0));
  // With noFormulas set, 05 is created without its calculation lines.
  EXPECT_TRUE(Lines("01.02.03.05", 0).empty());  // without its calculations
  EXPECT_FALSE(massen_.Exists("01.02.03.06", 0));
}

TEST_F(PositionImportTest, InterruptingAtAQuestionLeavesTheFilesAsBefore) {
  for (const char* code : {"01.02.03.04", "01.02.03.05"}) Put(code, 1, {"=2"}, 1);
  const auto before = Files();
  PositionImport import = FromVariant(1, 0);
  import.askCopy = true;
  // The first position is accepted and the run is then interrupted at the second question.
  ScriptedQuestions questions({ImportAnswer::kYes, ImportAnswer::kInterrupt});
  EXPECT_EQ(Run(import, questions).outcome, ImportOutcome::kInterrupted);
  EXPECT_EQ(questions.asked.size(), 2u);
  // Even the position already accepted is gone, and the folder matches its snapshot.
  EXPECT_FALSE(massen_.Exists("01.02.03.04", 0));
  EXPECT_TRUE(Files() == before);
}

TEST_F(PositionImportTest, AFailureAtAnyStepLeavesTheFilesAsBefore) {
  Put("01.02.03.04", 1, {"=1"}, 0);
  for (const char* code : {"01.02.03.04", "01.02.03.05", "01.02.03.06"}) Put(code, 1, {"=2"}, 1);
  const auto before = Files();
  // Each pass arms a failure at the next step and counts the steps the run reached. When N steps
  // are seen, steps 1 to N each fail once, and step N + 1 is never reached, so that run completes
  // and ends the loop.
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failure at step " + std::to_string(step));
    store::FailureInjection::Arm(step);
    const auto result = Run(FromVariant(1, 0));
    const int seen = store::FailureInjection::StepsSeen();
    store::FailureInjection::Disarm();
    if (step > seen) {
      EXPECT_EQ(result.outcome, ImportOutcome::kCompleted);
      EXPECT_EQ(result.copied + result.appended, 3);
      EXPECT_GE(seen, 5);  // two backups and three writes
      break;
    }
    // Every injected failure must end as kFailed, with the folder byte for byte as before.
    EXPECT_EQ(result.outcome, ImportOutcome::kFailed);
    EXPECT_TRUE(Files() == before);
    // The existing target position keeps only its own line "=1".
    EXPECT_EQ(Lines("01.02.03.04", 0), std::vector<std::string>{"=1"});
  }
}

TEST_F(PositionImportTest, FromAProjectPricesAreConvertedAndProjectTextsTakenOver) {
  MakeSource(false, [&] {
    store::TMassen position;
    for (const char* code : {"01.02.03.04", "01.02.03.05a", "01.02.03.06"}) {
      position = {};
      position.code = code;
      position.price = 19363;
      position.lines = {"=2"};
      position.recordNumber = store::kFindOrAppend;
      ASSERT_TRUE(massen_.Write(position));
    }
  });
  // 04's text is in the standard archive. 05a and its base 05 have texts only in the source's
  // project texts, and 06 has none anywhere.
  Text("01.02.03.04", "Aushub");
  SourceText("01.02.03.05", "Mauerwerk", 0, false);
  SourceText("01.02.03.05a", "Ziegel", 19363, false);
  // 01.02.03.06 has its text nowhere the open project can reach.
  PositionImport import = FromVariant(0, 0);
  import.sourceSlot = 1;
  ScriptedQuestions questions;
  const auto result = Run(import, questions);
  EXPECT_EQ(result.outcome, ImportOutcome::kCompleted);
  // The run raises two questions and one notice, all answered by default. The notice about the
  // missing text makes the import skip 06.
  EXPECT_EQ(questions.asked,
            (std::vector<std::string>{"Position einfügen und entsprechenden Projekttext kopieren?",
                                      "Muttertext kopieren?",
                                      "Text nicht verfügbar, kann nicht kopiert werden"}));
  // 04 and 05a are copied, 05a's text and its base text 05 are taken over, and 06 is skipped.
  EXPECT_EQ(result.copied, 2);
  EXPECT_EQ(result.texts, 2);
  EXPECT_EQ(result.skipped, 1);
  const auto copied = massen_.Read("01.02.03.04", 0, 0, store::MassenRead::kAllLines);
  ASSERT_TRUE(copied);
  // The source is in lire, and its price 19363 arrives as 10.0 flagged euro in the euro project.
  // The taken-over project text gets the same conversion.
  EXPECT_DOUBLE_EQ(copied->price, 10.0);
  EXPECT_TRUE(copied->euro);
  const auto text = texts_.Read("01.02.03.05a", TextKind::kProject);
  ASSERT_TRUE(text);
  EXPECT_DOUBLE_EQ(text->price, 10.0);
  EXPECT_TRUE(texts_.Exists("01.02.03.05", TextKind::kProject));
  EXPECT_FALSE(massen_.Exists("01.02.03.06", 0));
}

TEST_F(PositionImportTest, AFailureWhileTakingOverTextsRestoresPositionsAndTexts) {
  // The source is in euro here, so the run copies a position and two texts with no currency
  // conversion.
  MakeSource(true, [&] {
    ::valmor::testing::WritePosition(massen_, "01.02.03.05a", 3, {"=2"});
  });
  SourceText("01.02.03.05", "Mauerwerk", 0, true);
  SourceText("01.02.03.05a", "Ziegel", 3, true);
  const auto before = Files();
  PositionImport import = FromVariant(0, 0);
  import.sourceSlot = 1;
  // The failure sweep reaches the text takeover steps too. Every failing run must restore both the
  // positions and the project texts, which live in the same compared folder.
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failure at step " + std::to_string(step));
    store::FailureInjection::Arm(step);
    const auto result = Run(import);
    const int seen = store::FailureInjection::StepsSeen();
    store::FailureInjection::Disarm();
    if (step > seen) {
      EXPECT_EQ(result.texts, 2);
      break;
    }
    EXPECT_EQ(result.outcome, ImportOutcome::kFailed);
    EXPECT_TRUE(Files() == before);
  }
}

}  // namespace
}  // namespace valmor::estimate
