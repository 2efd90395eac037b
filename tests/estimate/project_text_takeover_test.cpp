// Catalogue texts the variant uses taken over into the project texts: the
// order, the headings and base texts asked for, each text once, and a
// failing run leaving the project texts as before.
#include "estimate/project_text_takeover.h"

#include <gtest/gtest.h>

#include "estimate_fixture.h"
#include "store/backup_files.h"
#include "store/folder_snapshot.h"

namespace valmor::estimate {
namespace {

using store::TextKind;

// Answers every question with yes and every notice with continue, so a run never waits on the
// user.
class NoQuestions : public ImportQuestions {
 public:
  ImportAnswer Ask(const std::string&) override { return ImportAnswer::kYes; }
  ImportAnswer Notice(const std::string&) override { return ImportAnswer::kContinue; }
};

class ProjectTextTakeoverTest : public EstimateTest {
 protected:
  void SetUp() override {
    EstimateTest::SetUp();
    // Creates and opens the project text archive under project_/text, which each run writes into.
    ASSERT_TRUE(texts_.Create(project_ / "text", true, TextKind::kProject, "4M0SN2SN2SN2SN2", true));
    ASSERT_FALSE(texts_.Open(project_ / "text", TextKind::kProject).empty());
    for (const char* code : {"01.00.00.00", "01.02.00.00", "01.02.03.00", "01.02.03.04",
                             "01.02.03.05", "01.02.03.06", "01.02.03.06a"}) {
      Text(code, std::string("Text ") + code, "", "m", 2);
    }
    Put("01.02.03.04", 1, {"=1"});
    Put("01.02.03.05", 1, {"=1"});
  }
  ProjectTextTakeoverResult Run(const ProjectTextTakeover& takeover) {
    NoQuestions questions;
    // Each run gets its own NoQuestions over the fixture's stores.
    return TakeOverProjectTexts({massen_, texts_, ui_}, takeover, questions);
  }
};

TEST_F(ProjectTextTakeoverTest, TextsAndHeadingsAreWrittenInOrderAndOnce) {
  ProjectTextTakeover all;
  all.categories = all.subcategories = all.mainPositions = true;
  const auto result = Run(all);
  EXPECT_EQ(result.outcome, ImportOutcome::kCompleted);
  // The used position 04 comes first, then its three headings, then 05, whose headings are the
  // same and so are not written twice.
  EXPECT_EQ(result.written, (std::vector<std::string>{"01020304", "01000000", "01020000",
                                                      "01020300", "01020305"}));
  EXPECT_TRUE(texts_.Exists("01.02.03.05", TextKind::kProject));
  // Held now by the project texts: a second run writes nothing.
  EXPECT_TRUE(Run(all).written.empty());
}

TEST_F(ProjectTextTakeoverTest, BaseTextsOnlyWhenAskedFor) {
  Put("01.02.03.06a", 1, {"=1"});
  ProjectTextTakeover without;
  without.baseTexts = false;
  EXPECT_EQ(Run(without).written, (std::vector<std::string>{"01020304", "01020305"}));
  EXPECT_EQ(Run({}).written, (std::vector<std::string>{"01020306", "01020306a"}));
}

TEST_F(ProjectTextTakeoverTest, AFailureAtAnyStepLeavesTheProjectTextsAsBefore) {
  texts_.Close(TextKind::kProject);
  // The snapshot is taken with the archive closed, and each failed run is compared in the same
  // state.
  const auto before = testing::SnapshotFolder(project_);
  ASSERT_FALSE(texts_.Open(project_ / "text", TextKind::kProject).empty());
  // Failure is armed at step 1, 2 and so on until the step number exceeds the steps a run goes
  // through. That last run fails nowhere and writes both texts.
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failure at step " + std::to_string(step));
    store::FailureInjection::Arm(step);
    const auto result = Run({});
    const int seen = store::FailureInjection::StepsSeen();
    store::FailureInjection::Disarm();
    if (step > seen) {
      EXPECT_EQ(result.written.size(), 2u);
      break;
    }
    EXPECT_EQ(result.outcome, ImportOutcome::kFailed);
    texts_.Close(TextKind::kProject);
    EXPECT_TRUE(testing::SnapshotFolder(project_) == before);
    // Reopened so that the next step's run finds the archive open, as in the first one.
    ASSERT_FALSE(texts_.Open(project_ / "text", TextKind::kProject).empty());
  }
}

}  // namespace
}  // namespace valmor::estimate
