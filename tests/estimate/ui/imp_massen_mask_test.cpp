// The position import window: its tabs and fields, the question line
// answered with its buttons while the run waits, "Unterbrechen" at a
// question, and the estimate editor's menu entry that opens it.
#include "estimate/ui/imp_massen_mask.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include "support/positions.h"
#include "work_mask_fixture.h"

namespace valmor::estimate {
namespace {

class ImpMassenMaskTest : public WorkMaskTest {
 protected:
  ImpMassenMaskTest() {
    ::valmor::testing::WritePosition(massen_, "01.02.03.05", 3, {"=2", "=3"}, 1);
    ::valmor::testing::WritePosition(massen_, "01.02.03.04", 3, {"=1"}, 1);
    dialog_.Prepare(0, 0);
    dialog_.show();
  }
  ~ImpMassenMaskTest() override { dialog_.hide(); }

  // Clicks `button` of the question line as soon as it can be clicked;
  // records the question shown.
  void AnswerWith(std::vector<QPushButton*> buttons) {
    // A zero-interval timer keeps firing while Import waits on a question; each tick clicks the
    // front button only once it is enabled, logs the question first, then drops that button, so
    // the answers are given in the order passed.
    answers_ = std::move(buttons);
    QObject::connect(&clicker_, &QTimer::timeout, [this] {
      if (answers_.empty() || !answers_.front()->isEnabled()) return;
      questions_.push_back(dialog_.QuestionLine()->text().toStdString());
      QPushButton* button = answers_.front();
      answers_.erase(answers_.begin());
      button->click();
    });
    clicker_.start(0);
  }

  TImpMassenMask dialog_{massen_, texts_, &mask_};
  QTimer clicker_;
  std::vector<QPushButton*> answers_;
  std::vector<std::string> questions_;
};

// With variant 0 being filled, only the original and variant 1 are tabs; the current tab starts on
// variant 1, and choosing tab 0 is turned back.
TEST_F(ImpMassenMaskTest, TabsChoicesAndTheVariantBeingFilled) {
  ASSERT_EQ(dialog_.Tabs()->count(), 2);
  EXPECT_EQ(dialog_.Tabs()->tabText(0), "Ursprünglich");
  EXPECT_EQ(dialog_.Tabs()->tabText(1), "Variante 1");
  EXPECT_EQ(dialog_.Tabs()->currentIndex(), 1) << "filling variant 0: variant 1 first";
  dialog_.Tabs()->setCurrentIndex(0);  // the variant being filled
  EXPECT_EQ(dialog_.Tabs()->currentIndex(), 1);
  EXPECT_EQ((std::vector<bool>{dialog_.AskCopyBox()->isChecked(), dialog_.AskAddBox()->isChecked(),
                               dialog_.AskNewProjBox()->isChecked()}),
            (std::vector<bool>{false, true, true}));
  // Typing source labels disables the with-labels box, and clearing them enables it again.
  dialog_.SourceLabelsField()->setText("!A");
  EXPECT_FALSE(dialog_.WithLabelsBox()->isEnabled());
  dialog_.SourceLabelsField()->setText("");
  EXPECT_TRUE(dialog_.WithLabelsBox()->isEnabled());
  EXPECT_FALSE(dialog_.ProgressPanel()->isEnabled()) << "idle";
}

TEST_F(ImpMassenMaskTest, TheQuestionLineIsAnsweredWithItsButtons) {
  dialog_.AskCopyBox()->setChecked(true);
  dialog_.TargetLabelField()->setText("!B");
  AnswerWith({dialog_.NoButton(), dialog_.YesButton()});
  const PositionImportResult result = dialog_.Import();
  EXPECT_EQ(questions_, (std::vector<std::string>{"Position zur bestehenden summieren?",
                                                  "Position einfügen?"}));
  EXPECT_EQ(result.copied, 1);
  EXPECT_EQ(result.skipped, 1);
  EXPECT_DOUBLE_EQ(StoredQuantity("01.02.03.05"), 5);
  EXPECT_DOUBLE_EQ(StoredQuantity("01.02.03.04"), 6) << "left as it was";
  EXPECT_EQ(messages_.back(), "Import beendet.");
  EXPECT_TRUE(dialog_.Wrote());
  EXPECT_FALSE(dialog_.ProgressPanel()->isEnabled());
}

TEST_F(ImpMassenMaskTest, InterruptingAtAQuestionKeepsTheVariantAsItWas) {
  AnswerWith({dialog_.YesButton(), dialog_.InterruptButton()});
  dialog_.AskCopyBox()->setChecked(true);
  EXPECT_EQ(dialog_.Import().outcome, ImportOutcome::kInterrupted);
  EXPECT_EQ(questions_.size(), 2u);
  EXPECT_DOUBLE_EQ(StoredQuantity("01.02.03.04"), 6);
  EXPECT_FALSE(massen_.Exists("01.02.03.05", 0));
  EXPECT_FALSE(dialog_.Wrote());
}

// Both entries are found by object name on the editor window; only the variant import is enabled.
TEST_F(ImpMassenMaskTest, TheEditorsMenuEntryOpensTheImport) {
  auto* entry = mask_.findChild<QAction*>("AusVariante");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());
  auto* fromProject = mask_.findChild<QAction*>("AusMassenberechnung");
  ASSERT_NE(fromProject, nullptr);
  EXPECT_FALSE(fromProject->isEnabled()) << "no source project can be opened here";
}

}  // namespace
}  // namespace valmor::estimate
