// The site events window as the user works with it: the rows in either
// language, recording an interruption and its resumption with the remaining
// days and the new end date, a resumption dated before its interruption,
// Esc on a changed page, and printing the minute of the page shown.
#include <QAction>
#include <QTest>

#include "accounting/ui/site_events_mask.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/language_bridge.h"
#include "qt_test_app.h"
#include "support/temp_folder.h"

namespace valmor::accounting {
namespace {

using ::valmor::testing::ReadBytes;

// Drives the site events window through its public hooks the way a user would. Each test writes a
// project description with handover on 1 March 2024 and a duration of 100 days, then builds and
// loads the mask over it. A row is selected by its code and Return opens its page. The tests then
// check the widgets, the scripted messages and the bytes written back to the description file.
// Message boxes are answered by a script, so questions never block, and the dialogue language is a
// global that tests switch and the fixture puts back to German; Q builds a date in 2024 from day
// and month.
QDate Q(int day, int month) { return QDate(2024, month, day); }

class SiteEventsMaskTest : public ::valmor::testing::QtFixture {
 protected:
  // Clears fields registered by an earlier test and routes every message box to the script: each
  // text is recorded, a question returns answer_ and any other kind returns true. The description
  // starts with CRLF lines under [buch].
  void SetUp() override {
    FieldRegistry::Instance().Reset();
    SetMessageScript([this](MessageKind kind, const QString& text) {
      messages_.push_back(text.toStdString());
      return kind == MessageKind::kQuestion ? answer_ : true;
    });
    Languages().uiLanguage = Language::German;
    path_ = folder_.Write("beschr.ini", "[buch]\r\nbegdatum=01032024\r\ndauer=100\r\n");
  }
  void TearDown() override {
    // The mask is destroyed while the script is still set, and only then is the script cleared and
    // the global language reset for the next test.
    mask_.reset();
    SetMessageScript({});
    Languages().uiLanguage = Language::German;
  }
  TconsegnaMask& Mask(int supplementaryDays = 0) {
    // Each call replaces the previous mask, so widgets fetched from it earlier are gone; Load
    // reads the description at path_ before any row exists, and supplementaryDays travels in the
    // context.
    mask_ = std::make_unique<TconsegnaMask>(
        TconsegnaMask::Context{path_, "beispiel", supplementaryDays, printing_});
    mask_->Load();
    return *mask_;
  }
  // Shows the row with `code` and makes its page editable.
  void Edit(const std::string& code) {
    // The row's index in RowCodes is taken as its index among the list's top-level items; a failed
    // ASSERT here ends only this helper, not the calling test.
    const auto codes = mask_->RowCodes();
    const auto at = std::find(codes.begin(), codes.end(), code);
    ASSERT_NE(at, codes.end()) << code;
    mask_->List()->setCurrentItem(mask_->List()->topLevelItem(int(at - codes.begin())));
    QTest::keyClick(mask_->List(), Qt::Key_Return);
    ASSERT_TRUE(mask_->InPageMode());
  }
  // Raw bytes, so tests can search for key=value pairs and compare the whole file before and after
  // a refused save.
  std::string Stored() const { return ReadBytes(path_); }

  valmor::testing::TempFolder folder_;
  std::filesystem::path path_;
  std::unique_ptr<TconsegnaMask> mask_;
  TemplatePrinting printing_;
  std::vector<std::string> messages_;
  // What a question returns; tests set it false to take the No path.
  bool answer_ = true;
};

TEST_F(SiteEventsMaskTest, RowsAreSortedByCaptionInTheDialogueLanguage) {
  // The same three rows come in another order once the language changes and the mask reloads, and
  // the date in column 1 switches from the German dotted form to the Italian slashed one.
  EXPECT_EQ(Mask().RowCodes(), (std::vector<std::string>{"F", "C", "u 1"}));
  EXPECT_EQ(mask_->List()->headerItem()->text(0), "Projekt: beispiel");
  EXPECT_EQ(mask_->List()->topLevelItem(1)->text(1), "01.03.2024");
  Languages().uiLanguage = Language::Italian;
  mask_->Load();
  EXPECT_EQ(mask_->RowCodes(), (std::vector<std::string>{"C", "u 1", "F"}));
  EXPECT_EQ(mask_->List()->topLevelItem(0)->text(1), "01/03/2024");
  EXPECT_EQ(mask_->List()->headerItem()->text(0), "Progetto: beispiel");
}

TEST_F(SiteEventsMaskTest, InterruptionAndResumptionMoveTheEndDate) {
  Mask();
  EXPECT_EQ(mask_->ShownPage(), TconsegnaMask::kCompletionPage);  // the first row
  mask_->ShowRow(1);
  // 1 March plus 100 days gives the handover end of 9 June.
  EXPECT_EQ(mask_->HandoverEnd()->date(), Q(9, 6));

  Edit("u 1");
  EXPECT_EQ(mask_->CurrentInterruption(), 1);
  mask_->SuspendedFrom()->setDate(Q(11, 3));
  // Interrupted on 11 March, 10 of the 100 days are used, leaving 90.
  EXPECT_EQ(mask_->InterruptionRemaining()->text(), "90");
  mask_->ReasonGe()->setText("Frost");
  // F12 saves the page and returns to the list; the date is stored as day, month, year digits
  // under index 0, with the count in nntbr.
  QTest::keyClick(mask_.get(), Qt::Key_F12);
  EXPECT_FALSE(mask_->InPageMode());
  EXPECT_NE(Stored().find("ntbrHeute0=11032024"), std::string::npos) << Stored();
  EXPECT_NE(Stored().find("nntbr=1"), std::string::npos);
  // After the save the interruption row's code is upper case and a row w 1 is added for its
  // resumption.
  EXPECT_EQ(mask_->RowCodes(), (std::vector<std::string>{"F", "C", "U 1", "w 1"}));

  Edit("w 1");
  mask_->ResumedOn()->setDate(Q(1, 4));
  // Resuming on 1 April with the 90 days left gives 1 April plus 90 days, 30 June, as the
  // read-only new end date.
  EXPECT_EQ(mask_->ResumptionRemaining()->text(), "90");
  EXPECT_EQ(mask_->NewEndDate()->date(), Q(30, 6));
  EXPECT_TRUE(mask_->NewEndDate()->isReadOnly());
  ASSERT_TRUE(mask_->SavePage());
  EXPECT_NE(Stored().find("wrdfendDatum0=30062024"), std::string::npos) << Stored();
  EXPECT_NE(Stored().find("nwdrf=1"), std::string::npos);
  // No message was raised along the whole path.
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SiteEventsMaskTest, ALongDurationKeepsItsDays) {
  Mask();
  Edit("C");
  // Four digits must survive the field's leave rules; 1 March 2024 plus 1000 days is 26 November
  // 2026, which the save writes as enddatum.
  mask_->Duration()->setText("1000");
  mask_->Duration()->ApplyLeaveRules();
  // The signal is emitted by hand because the field has no focus to lose here.
  emit mask_->Duration()->editingFinished();
  EXPECT_EQ(mask_->Duration()->text(), "1000");
  EXPECT_EQ(mask_->HandoverEnd()->date(), QDate(2026, 11, 26));
  ASSERT_TRUE(mask_->SavePage());
  EXPECT_NE(Stored().find("dauer=1000"), std::string::npos) << Stored();
  EXPECT_NE(Stored().find("enddatum=26112026"), std::string::npos);
}

TEST_F(SiteEventsMaskTest, EnterMovesThroughThePageFields) {
  Mask();
  ::valmor::testing::ShowActive(*mask_);
  Edit("u 1");
  // Return goes to the next page field and Shift+Return to the previous one, starting from the
  // interruption minute that the page focuses first.
  ASSERT_EQ(QApplication::focusWidget(), mask_->InterruptionMinute());
  QTest::keyClick(mask_->InterruptionMinute(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), mask_->SuspendedFrom());
  QTest::keyClick(mask_->SuspendedFrom(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), mask_->ReasonGe());
  QTest::keyClick(mask_->ReasonGe(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), mask_->SuspendedFrom());
  QTest::keyClick(mask_->SuspendedFrom(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), mask_->InterruptionMinute());
}

TEST_F(SiteEventsMaskTest, SupplementaryDaysCountWhileTheDateIsTyped) {
  // With 20 supplementary days the remaining count on 11 March is 90 + 20 = 110, already while the
  // date is set and before any save.
  Mask(20);
  Edit("u 1");
  mask_->SuspendedFrom()->setDate(Q(11, 3));
  EXPECT_EQ(mask_->InterruptionRemaining()->text(), "110");
}

TEST_F(SiteEventsMaskTest, AResumptionBeforeItsInterruptionIsRefused) {
  // Overwrites the file the fixture wrote, adding interruption 1 on 11 March.
  folder_.Write("beschr.ini",
                "[buch]\r\nbegdatum=01032024\r\ndauer=100\r\nnntbr=1\r\n"
                "ntbrDatum0=11032024\r\nntbrHeute0=11032024\r\n");
  Mask();
  Edit("w 1");
  const std::string before = Stored();
  // 10 March precedes the interruption: the save is refused with one message, the page stays in
  // edit mode and the file keeps its bytes.
  mask_->ResumedOn()->setDate(Q(10, 3));
  EXPECT_FALSE(mask_->SavePage());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Die Wiederaufnahme liegt vor der Unterbrechung");
  EXPECT_TRUE(mask_->InPageMode()) << "the typed page stays";
  EXPECT_EQ(Stored(), before);
}

TEST_F(SiteEventsMaskTest, EscOnAChangedPageAsksAndNoKeepsIt) {
  Mask();
  Edit("u 1");
  mask_->ReasonGe()->setText("Regen");
  // No to the question keeps the page and its typed reason; the question's default is No.
  answer_ = false;
  QTest::keyClick(mask_.get(), Qt::Key_Escape);
  EXPECT_EQ(messages_, (std::vector<std::string>{"Änderungen ignorieren?"}));
  EXPECT_EQ(LastQuestionDefault(), QuestionDefault::kNo);
  EXPECT_TRUE(mask_->InPageMode());
  EXPECT_EQ(mask_->ReasonGe()->text(), "Regen");
  answer_ = true;
  // With the answer back to Yes, reject discards the page, so Regen never reaches the file.
  mask_->reject();
  EXPECT_FALSE(mask_->InPageMode());
  EXPECT_EQ(Stored().find("Regen"), std::string::npos);
  // Unchanged: back to the list without a question.
  messages_.clear();
  Edit("C");
  mask_->reject();
  EXPECT_FALSE(mask_->InPageMode());
  EXPECT_TRUE(messages_.empty());
}

// Handover 1 March, interruption 1 from 11 March ("Frost"), resumed 1 April,
// interruption 2 from 11 April; the template names the interruption, its
// reason and the date the works stopped.
TEST_F(SiteEventsMaskTest, PrintFillsTheMinuteOfTheShownPage) {
  // path_ is reassigned to the rewritten description; interruption 2's two dates differ by one
  // day.
  path_ = folder_.Write(
      "beschr.ini",
      "[buch]\r\nbegdatum=01032024\r\ndauer=100\r\nnntbr=2\r\nnwdrf=1\r\n"
      "ntbrDatum0=11032024\r\nntbrHeute0=11032024\r\nntbrgrndGE0=Frost\r\n"
      "wrdfDatum0=01042024\r\nwrdfHeute0=01042024\r\nwrdfendDatum0=30062024\r\n"
      "ntbrDatum1=12042024\r\nntbrHeute1=11042024\r\nntbrgrndGE1=Regen\r\n");
  folder_.Write("models/unterbr.rtf", "U#167 #218 #219");
  folder_.Write("models/wieder.rtf", "W#168 #222");
  // Templates come from modelsFolder and output goes to workingFile; handOver records each output
  // name with the bytes written.
  printing_.modelsFolder = folder_.Str() + "models";
  printing_.programFolder = folder_.Str() + "program";
  printing_.workingFile = folder_.Path() / "valmor.rtf";
  std::vector<std::string> handed;
  printing_.handOver = [&](const std::filesystem::path& file, const std::string& name) {
    handed.push_back(name + ": " + ReadBytes(file));
  };
  Mask();
  // Unlike Edit, this only selects the row, so the mask stays in list mode, where Print works.
  const auto show = [this](const std::string& code) {
    const auto codes = mask_->RowCodes();
    const auto at = std::find(codes.begin(), codes.end(), code);
    mask_->List()->setCurrentItem(mask_->List()->topLevelItem(int(at - codes.begin())));
  };
  show("U 1");
  EXPECT_TRUE(mask_->Print());
  show("W 1");
  Languages().uiLanguage = Language::Italian;
  // The output name follows the language at print time: unterbr1 while German, ripresa1 after
  // switching to Italian, each numbered by the event.
  EXPECT_TRUE(mask_->Print());
  EXPECT_EQ(handed, (std::vector<std::string>{"unterbr1.rtf: U1 Frost 11.03.2024",
                                              "ripresa1.rtf: W1 01.04.2024"}));
  EXPECT_TRUE(messages_.empty());

  // A missing template is told and nothing is handed over.
  std::filesystem::remove(folder_.Path() / "models/unterbr.rtf");
  show("U 2");
  // The not-found message is in Italian because the language is still switched, and the hand-over
  // count stays at 2.
  EXPECT_FALSE(mask_->Print());
  EXPECT_EQ(handed.size(), 2u);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("unterbr.rtf non trovato"), std::string::npos) << messages_[0];
  // While a page is edited there is nothing to print.
  QAction* print = mask_->findChild<QAction*>("Drucken");
  ASSERT_NE(print, nullptr);
  EXPECT_TRUE(print->isVisible());
  // Entering page mode hides the Drucken action, and Print then fails.
  Edit("U 2");
  EXPECT_FALSE(print->isVisible());
  EXPECT_FALSE(mask_->Print());
}

}  // namespace
}  // namespace valmor::accounting
