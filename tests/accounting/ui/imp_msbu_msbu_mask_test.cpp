// The window of entries from another book: its tabs and range, the own
// book refused, the question answered with its buttons while the run waits,
// and "Unterbrechen" at a question leaving the book as it was.
#include "accounting/ui/imp_msbu_msbu_mask.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include "book_window_fixture.h"
#include "platform/widgets/entry_field.h"

namespace valmor::accounting {
namespace {

class ImpMsbuMsbuMaskTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    Entry(1, "01010101", {"=1"}, 10, {2024, 1, 10});
    Entry(2, "01010102", {"=[1]*4"}, 10, {2024, 1, 10});
    Entry(1, "01010103", {"=2"}, 10, {2024, 2, 1}, 2);
    context_ = std::make_unique<BookContext>(Context(ui_, 2));
    dialog_ = std::make_unique<TImpMsbuMsbuMask>(*context_);
    dialog_->Prepare(0);
    dialog_->show();
  }
  void TearDown() override {
    dialog_.reset();
    BookWindowTest::TearDown();
  }
  // Clicks the buttons in turn, each as soon as it can be clicked.
  void AnswerWith(std::vector<QPushButton*> buttons) {
    answers_ = std::move(buttons);
    QObject::connect(&clicker_, &QTimer::timeout, [this] {
      if (answers_.empty() || !answers_.front()->isEnabled()) return;
      QPushButton* button = answers_.front();
      answers_.erase(answers_.begin());
      button->click();
    });
    clicker_.start(0);
  }

  std::unique_ptr<BookContext> context_;
  std::unique_ptr<TImpMsbuMsbuMask> dialog_;
  QTimer clicker_;
  std::vector<QPushButton*> answers_;
};

TEST_F(ImpMsbuMsbuMaskTest, TabsRangeAndTheOwnBook) {
  ASSERT_EQ(dialog_->Tabs()->count(), 2);
  EXPECT_EQ(dialog_->Tabs()->tabText(0), "Maßbuch 1");
  EXPECT_EQ(dialog_->FromField()->text(), "1");
  EXPECT_EQ(dialog_->ToField()->text(), "2");
  EXPECT_EQ(dialog_->DateField()->date(), QDate(2024, 2, 1)) << "the newest entry's date";
  EXPECT_TRUE(dialog_->ImportButton()->isEnabled());
  dialog_->Tabs()->setCurrentIndex(1);
  EXPECT_FALSE(dialog_->ImportButton()->isEnabled()) << "book 2 is the one being filled";
}

TEST_F(ImpMsbuMsbuMaskTest, TheQuestionIsAnsweredWithTheButtons) {
  dialog_->ConfirmBox()->setChecked(true);
  AnswerWith({dialog_->NoButton(), dialog_->YesButton()});
  const BookImportResult result = dialog_->Import();
  EXPECT_EQ(result.copied, 1);
  EXPECT_EQ(result.skipped, 1);
  EXPECT_EQ(Read(2, 2).lines, std::vector<std::string>{"=1*4"});
  EXPECT_EQ(messages_.back(), "Import beendet.");
}

TEST_F(ImpMsbuMsbuMaskTest, InterruptingAtTheQuestionKeepsTheBook) {
  dialog_->ConfirmBox()->setChecked(true);
  AnswerWith({dialog_->YesButton(), dialog_->InterruptButton()});
  EXPECT_EQ(dialog_->Import().outcome, estimate::ImportOutcome::kInterrupted);
  EXPECT_EQ(books_.LastEntry(2, 0)->number, 1);
}

}  // namespace
}  // namespace valmor::accounting
