// The daywork and rental list editor as the user works with it: a list
// opened with its total, a new entry with dated quantities typed and saved,
// refused keys, the quantity rows changed, and the series input.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "accounting/regm_fixture.h"
#include "accounting/regm_list.h"
#include "accounting/ui/work_regm_mask.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/tree_list.h"
#include "qt_test_app.h"

namespace valmor::accounting {
namespace {

using Pairs = std::vector<store::DatedQuantity>;

// Seeds one daywork entry and one rental entry for the same position, opens the mask on statement
// 1, list 1, and routes every message box through a script that records its text.
class RegmMaskTest : public RegmTest {
 protected:
  // TestApp comes first so an application object exists before any widget is built; the field
  // registry is reset so no state from an earlier test carries over.
  void SetUp() override {
    ::valmor::testing::TestApp();
    RegmTest::SetUp();
    FieldRegistry::Instance().Reset();
    // Questions get the answer the test has set in answer_; every other kind of message is
    // acknowledged with true.
    SetMessageScript([this](MessageKind kind, const QString& text) {
      messages_.push_back(text.toStdString());
      return kind == MessageKind::kQuestion ? answer_ : true;
    });
    Display().showEuro = true;
    Languages().textLanguage = Language::German;
    Text("01020304", 10);
    Position("01020304", 10);
    // MAURER works 6 hours and the rental entry has quantity 2, both at price 10, so the list
    // totals are 60,00 and 20,00.
    ListEntry(RegmKind::kDaywork, "MAURER", "01020304", 10, {{Day(2025, 3, 3), 6}});
    ListEntry(RegmKind::kRental, "", "01020304", 10, {{Day(2025, 3, 3), 2}});
  }
  // The mask is destroyed first, while the message script and the fixture's stores still exist;
  // uiLanguage is put back to German because the language test changes it.
  void TearDown() override {
    mask_.reset();
    SetMessageScript({});
    Languages().uiLanguage = Language::German;
    RegmTest::TearDown();
  }
  // Each call replaces mask_, so a loop over cases gets a fresh mask each time. The search
  // callback records every request and returns whatever searchAnswer_ holds at that moment.
  void Open(RegmKind kind) {
    mask_ = std::make_unique<TWorkRegmMask>(
        TWorkRegmContext{lists_, books_, massen_, texts_, "MUSTER", {}, false, {},
                         [this](const estimate::TSearchRequest& request) {
                           searched_.push_back(request);
                           return searchAnswer_;
                         }});
    ::valmor::testing::ShowActive(*mask_);
    mask_->EditDayworkList(1, 1, kind);
    mask_->FillList();
  }
  // Text of the first status panel, where the mask reports refused input.
  QString Status() const { return mask_->findChild<TStatusPanels*>()->PanelText(0); }
  QString Footer() const { return mask_->EntryList()->FooterText(kRegmColTotal); }
  QString Tab() const { return mask_->findChild<QTabBar*>("TabRegm")->tabText(0); }
  // selectAll makes the typed text replace the field's content instead of being added to it.
  void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    ::valmor::testing::TypeKeys(field, text);
  }
  // Keys go to whatever widget holds the focus, so a test must have set the focus first; the
  // assertion stops a key from being sent to nothing.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
  }

  std::unique_ptr<TWorkRegmMask> mask_;
  std::vector<std::string> messages_;
  bool answer_ = true;
  std::vector<estimate::TSearchRequest> searched_;  // asked of the position search
  // Left default-constructed, it stands for a cancelled search.
  estimate::TPickedPosition searchAnswer_;
};

TEST_F(RegmMaskTest, AListOpensWithItsEntriesAndTotalInBothLanguages) {
  struct Case {
    Language language;
    RegmKind kind;
    const char* tab;
    const char* caption;
  };
  const Case cases[] = {
      {Language::German, RegmKind::kDaywork, "Regieliste 1 (Bauabschnitt 1)", "Gesamt: "},
      {Language::Italian, RegmKind::kDaywork, "Lavori in economia 1 (S.A.L. 1)", "Totale:"},
      {Language::German, RegmKind::kRental, "Liste Mieten 1 (Bauabschnitt 1)", "Gesamt: "},
      {Language::Italian, RegmKind::kRental, "Lista Noli 1 (S.A.L. 1)", "Totale:"},
  };
  for (const Case& c : cases) {
    // Set before Open, so each case builds its mask in the language under test.
    Languages().uiLanguage = c.language;
    Open(c.kind);
    EXPECT_EQ(Tab().toStdString(), c.tab);
    EXPECT_EQ(mask_->windowTitle().toStdString(),
              c.language == Language::German ? "Bearbeiten Projekt MUSTER"
                                             : "Editare progetto MUSTER");
    ASSERT_EQ(mask_->EntryList()->Rows().TopCount(), 1);
    EXPECT_EQ(mask_->EntryList()->FooterText(kRegmColPrice).toStdString(), c.caption);
    // 6 hours × 10 for the daywork list, 2 × 10 for the rental list.
    EXPECT_EQ(Footer(), c.kind == RegmKind::kDaywork ? "60,00" : "20,00");
  }
}

TEST_F(RegmMaskTest, ANewEntryWithDatedQuantitiesIsTypedAndSaved) {
  Open(RegmKind::kDaywork);
  mask_->NewEntry();
  ASSERT_TRUE(mask_->OnEntryPage());
  EXPECT_TRUE(mask_->EditingPositionData());
  // A new entry starts on its position data; quantities cannot be typed until that data is
  // accepted.
  EXPECT_FALSE(mask_->QuantityField()->isEnabled());
  Type(mask_->NameField(), "kran");
  // The name field turns typed letters into capitals.
  EXPECT_EQ(mask_->NameField()->text(), "KRAN");
  Type(mask_->CodeField(), "01.02.03.04");
  Press(Qt::Key_F12);  // "Annehmen"
  // Printing the status panel shows why the position data was refused when this fails.
  ASSERT_FALSE(mask_->EditingPositionData()) << Status().toStdString();
  // Monday 3 March 2025, 8 hours, twice: the date moves on by a day each time.
  mask_->DateField()->setDate(QDate(2025, 3, 3));
  Type(mask_->QuantityField(), "8,00");
  QTest::mouseClick(mask_->InsertButton(), Qt::LeftButton);
  // Each insert moves the date on by one day, and the calendar and weekday label follow it.
  EXPECT_EQ(mask_->DateField()->date(), QDate(2025, 3, 4));
  EXPECT_EQ(mask_->Calendar()->selectedDate(), QDate(2025, 3, 4));
  EXPECT_EQ(mask_->findChild<QLabel*>("LabelTag")->text(), "Dienstag");
  Press(Qt::Key_Return);  // in the quantity field: "&Einfügen" again
  EXPECT_EQ(mask_->DateField()->date(), QDate(2025, 3, 5));
  // Two rows of 8 hours make 16,00.
  EXPECT_EQ(mask_->QuantityList()->FooterText(2), "16,00");
  EXPECT_EQ(mask_->QuantityList()->Rows().Top(1)->Values(),
            (std::vector<std::string>{"04/03/2025", "Dienstag", "8,00"}));
  Press(Qt::Key_F12);  // "Speichern"
  ASSERT_FALSE(mask_->OnEntryPage()) << Status().toStdString();
  EXPECT_EQ(ReadListEntry(RegmKind::kDaywork, "KRAN").pairs,
            (Pairs{{Day(2025, 3, 3), 8}, {Day(2025, 3, 4), 8}}));
  EXPECT_EQ(mask_->EntryList()->Rows().TopCount(), 2);
  // The new entry adds 16 × 10 = 160 to the 60,00 already listed, giving 220,00.
  EXPECT_EQ(Footer(), "220,00");
}

// "Suche" > "Massenberechnung": a position's code from the position search.
TEST_F(RegmMaskTest, ACodeIsPickedWithThePositionSearch) {
  Open(RegmKind::kRental);
  mask_->NewEntry();
  ASSERT_TRUE(mask_->EditingPositionData());
  auto* action = mask_->findChild<QAction*>("SucheMassen");
  ASSERT_TRUE(action->isEnabled());
  searchAnswer_ = {};  // cancelled
  action->trigger();
  EXPECT_TRUE(mask_->CodeField()->text().isEmpty());
  searchAnswer_ = {true, "01.02.03.04", 0};
  action->trigger();
  EXPECT_EQ(mask_->CodeField()->text(), "01.02.03.04");
  // Both searches are recorded, the cancelled one too; the second asks for positions only and
  // leaves the variant open.
  ASSERT_EQ(searched_.size(), 2u);
  EXPECT_TRUE(searched_[1].positionsOnly);
  EXPECT_FALSE(searched_[1].variantFixed);
}

// Each case tries a key that is taken or not allowed, and expects the mask to refuse it with a
// status message and not write a second entry.
TEST_F(RegmMaskTest, TakenKeysAreRefusedAtTheFieldAndTheEntryStaysOpen) {
  struct Case {
    RegmKind kind;
    const char* name;
    const char* status;
  };
  // The rental entry has no name, so a second one with the same code is refused as a taken code.
  const Case cases[] = {
      {RegmKind::kDaywork, "MAURER", "Name ist schon vorhanden"},
      {RegmKind::kDaywork, "00DESCR",
       "Name nicht zulässig: er muss nach \"00TOTALE\" eingeordnet werden (z.B. mit einem "
       "Buchstaben beginnen)"},
      {RegmKind::kRental, "", "Kode ist schon vorhanden"},
  };
  for (const Case& c : cases) {
    Open(c.kind);
    mask_->NewEntry();
    mask_->NameField()->setText(c.name);
    mask_->CodeField()->setText("01.02.03.04");
    EXPECT_FALSE(mask_->AcceptPositionData()) << c.name;
    EXPECT_EQ(Status().toStdString(), c.status);
    EXPECT_TRUE(mask_->OnEntryPage());
    EXPECT_TRUE(mask_->EditingPositionData());
    EXPECT_EQ(lists_.Entries(1, 1, SlotOf(c.kind)).size(), 1u);
  }
}

// Answering No keeps the page and the typed name; the question defaults to No here.
TEST_F(RegmMaskTest, EscOnANewEntryKeepsTypedPositionDataUnlessConfirmed) {
  Open(RegmKind::kDaywork);
  mask_->NewEntry();
  mask_->NameField()->setText("KRAN");
  answer_ = false;
  mask_->IgnorePositionData();
  EXPECT_TRUE(mask_->OnEntryPage());
  EXPECT_EQ(mask_->NameField()->text(), "KRAN");
  EXPECT_EQ(LastQuestionDefault(), QuestionDefault::kNo);
  answer_ = true;
  mask_->IgnorePositionData();
  EXPECT_FALSE(mask_->OnEntryPage());
}

// The rental entry has 2 on 3 March; a row of 1 on 1 March is added and sorted before it.
TEST_F(RegmMaskTest, QuantityRowsAreChangedAndRemovedAndTheLastOnesInsertedAgain) {
  Open(RegmKind::kRental);
  mask_->EntryList()->SetFocusedNode(mask_->EntryList()->Rows().Top(0));
  mask_->OpenFocusedEntry();
  ASSERT_TRUE(mask_->OnEntryPage());
  EXPECT_FALSE(mask_->EditingPositionData());
  mask_->DateField()->setDate(QDate(2025, 3, 1));
  Type(mask_->QuantityField(), "1");
  mask_->InsertOrModifyRow();
  TTreeList* rows = mask_->QuantityList();
  ASSERT_EQ(rows->Rows().TopCount(), 2);
  EXPECT_EQ(rows->Rows().Top(0)->Value(0), "01/03/2025") << "sorted by date";
  // Enter on the row of 3 March: "Ä&ndern" overwrites it.
  rows->SetFocusedNode(rows->Rows().Top(1));
  // Loading a row puts its quantity into the field and turns the insert button into the change
  // button until the row is written back.
  mask_->LoadFocusedRow();
  EXPECT_EQ(mask_->InsertButton()->text(), "Ä&ndern");
  EXPECT_EQ(mask_->QuantityField()->text(), "2,00");
  Type(mask_->QuantityField(), "5");
  mask_->InsertOrModifyRow();
  EXPECT_EQ(mask_->InsertButton()->text(), "&Einfügen");
  // After a change the date field goes back to today.
  EXPECT_EQ(mask_->DateField()->date(), QDate::currentDate());
  EXPECT_EQ(rows->Rows().Top(1)->Value(2), "5,00");
  // Shift+Delete removes the focused row; Delete alone does not.
  rows->setFocus();
  rows->SetFocusedNode(rows->Rows().Top(0));
  QTest::keyClick(rows->View(), Qt::Key_Delete);
  EXPECT_EQ(rows->Rows().TopCount(), 2);
  // Removes the 1 March row, so saving leaves only 3 March with its changed quantity 5.
  QTest::keyClick(rows->View(), Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(rows->Rows().TopCount(), 1);
  ASSERT_TRUE(mask_->SaveEntryPage());
  EXPECT_EQ(ReadListEntry(RegmKind::kRental, "01020304").pairs, (Pairs{{Day(2025, 3, 3), 5}}));
  // The row added on that page comes back on the next entry.
  mask_->EntryList()->SetFocusedNode(mask_->EntryList()->Rows().Top(0));
  mask_->OpenFocusedEntry();
  // InsertLastRows brings back the 1 March row that was added on the previous entry page and then
  // removed.
  mask_->InsertLastRows();
  EXPECT_EQ(rows->Rows().TopCount(), 2);
  EXPECT_EQ(rows->Rows().Top(0)->Value(0), "01/03/2025");
}

// A row is added and the answer is No: the page is left, the question defaults to Yes, and the
// stored entry still has its single pair.
TEST_F(RegmMaskTest, LeavingAChangedEntryAsksWithYesAsTheDefault) {
  Open(RegmKind::kRental);
  mask_->EntryList()->SetFocusedNode(mask_->EntryList()->Rows().Top(0));
  mask_->OpenFocusedEntry();
  Type(mask_->QuantityField(), "1");
  mask_->InsertOrModifyRow();
  answer_ = false;
  mask_->LeaveEntryPage();
  EXPECT_FALSE(mask_->OnEntryPage());
  ASSERT_FALSE(messages_.empty());
  EXPECT_EQ(LastQuestionDefault(), QuestionDefault::kYes);
  EXPECT_EQ(ReadListEntry(RegmKind::kRental, "01020304").pairs.size(), 1u);
}

TEST_F(RegmMaskTest, TheSeriesPageSavesTheTypedQuantitiesForTheCalendarDay) {
  // POLIER has no dated quantities, so the series page lists two entries.
  ListEntry(RegmKind::kDaywork, "POLIER", "01020304", 10);
  Open(RegmKind::kDaywork);
  mask_->SeriesClick();
  ASSERT_TRUE(mask_->OnSeriesPage());
  TTreeRows& rows = mask_->SeriesList()->Rows();
  ASSERT_EQ(rows.TopCount(), 2);
  // Column 4 of MAURER's row takes the quantity for the day picked in the series calendar; a
  // negative quantity is accepted and stored.
  rows.Top(0)->SetValue(4, "-3,00");
  mask_->SeriesCalendar()->setSelectedDate(QDate(2025, 3, 10));
  ASSERT_TRUE(mask_->SaveSeriesPage());
  EXPECT_FALSE(mask_->OnSeriesPage());
  EXPECT_EQ(ReadListEntry(RegmKind::kDaywork, "MAURER").pairs,
            (Pairs{{Day(2025, 3, 3), 6}, {Day(2025, 3, 10), -3}}));
  // POLIER got no quantity typed, so nothing is saved for it.
  EXPECT_TRUE(ReadListEntry(RegmKind::kDaywork, "POLIER").pairs.empty());
}

TEST_F(RegmMaskTest, DayworkNamesChangeThroughAskName) {
  Open(RegmKind::kDaywork);
  mask_->EntryList()->SetFocusedNode(mask_->EntryList()->Rows().Top(0));
  // The asker returns the new name directly, so no dialog has to be answered.
  mask_->SetNameAsker([] { return std::string("POLIER"); });
  mask_->ChangeKeyClick();
  EXPECT_TRUE(lists_.Exists("POLIER", 1, 1, store::kDayworkSlot));
  EXPECT_EQ(mask_->EntryList()->Rows().Top(0)->Value(kRegmColKey), "POLIER");
}

}  // namespace
}  // namespace valmor::accounting

namespace valmor::accounting {
namespace {

// DescriptionClick runs the dialog modally and returns only when it closes, so the dialog is
// driven from a timer started before the call.
TEST_F(RegmMaskTest, TheDescriptionIsSavedWithF12AndAChangedOneIsNotDroppedOnEsc) {
  Open(RegmKind::kDaywork);
  answer_ = false;  // "Änderungen ignorieren?": No
  int escapes = 0;
  // A std::function lets the lambda schedule itself again by name; it polls every 20 ms until the
  // modal dialog is active.
  std::function<void()> work = [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QTimer::singleShot(20, work);
      return;
    }
    EXPECT_EQ(dialog->windowTitle(), "Beschreibung Regieliste 1, Massbuch 1");
    auto* memo = dialog->findChild<QPlainTextEdit*>("MemoBeschreibung");
    memo->setPlainText("Aushub Baugrube");
    // With the text changed, Escape asks whether to drop the changes; answer_ is No, so the dialog
    // stays open and F12 then saves and closes it.
    QTest::keyClick(dialog, Qt::Key_Escape);
    ++escapes;
    EXPECT_TRUE(dialog->isVisible()) << "the changed text is kept";
    QTest::keyClick(dialog, Qt::Key_F12);
  };
  QTimer::singleShot(0, work);
  mask_->DescriptionClick();
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(messages_, (std::vector<std::string>{"Änderungen ignorieren?"}));
  EXPECT_EQ(LastQuestionDefault(), QuestionDefault::kNo);
  EXPECT_EQ(lists_.GetDescription(1, 1, store::kDayworkSlot), "Aushub Baugrube");
}

}  // namespace
}  // namespace valmor::accounting
