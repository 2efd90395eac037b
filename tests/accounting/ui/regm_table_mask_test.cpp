/*
 * Tests the editor for one daywork and rental list. The dialog opens on the fixture's statement
 * and list and shows one row per entry and one column per date, newest first, with a total under
 * each date. The tests type into cells through the real cell editor, add date columns from the
 * calendar or the menu, and clear a column from its header. They also save back into the lists
 * store and check both languages. Messages and questions go through a script that records each
 * text and answers questions with answer_, so no box is shown.
 */
#include "accounting/ui/regm_table_mask.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "accounting/regm_table_fixture.h"
#include "accounting/regm_table_messages.h"
#include "accounting/regm_table_rows.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/tree_list.h"
#include "qt_test_app.h"

namespace valmor::accounting {
namespace {

namespace msg = regm_table_messages;

// The table of statement 2, list 1: daywork BRUNO (0101 at 20,00) with 8 on
// 4 March, rental 0201 at 10,00 with 1 on 6 March and 2 on 4 March.
class RegmTableMaskTest : public RegmTableTest {
 protected:
  // The test application is created before anything else, and each test starts with an empty field
  // registry.
  void SetUp() override {
    ::valmor::testing::TestApp();
    RegmTableTest::SetUp();
    FieldRegistry::Instance().Reset();
    // Questions also record their default and get answer_; every other message kind is answered
    // true.
    SetMessageScript([this](MessageKind kind, const QString& text) {
      messages_.push_back(text.toStdString());
      if (kind == MessageKind::kQuestion) defaults_.push_back(LastQuestionDefault());
      return kind == MessageKind::kQuestion ? answer_ : true;
    });
    // Worked footer for 4 March: BRUNO's 8 at 20 plus the rental 2 at 10 give 180,00. The 6 March
    // column holds only the rental 1 at 10.
    Entry("BRUNO", "0101", 20, {{Day(2024, 3, 4), 8}});
    Entry("", "0201", 10, {{Day(2024, 3, 6), 1}, {Day(2024, 3, 4), 2}});
    ASSERT_TRUE(lists_.SetDescription(kStatement, kList, "Woche 10", store::kDayworkSlot));
  }
  // The language goes back to German because the language test leaves it Italian.
  void TearDown() override {
    mask_.reset();
    SetMessageScript({});
    Languages().uiLanguage = Language::German;
    RegmTableTest::TearDown();
  }
  void Open() {
    mask_ = std::make_unique<TRegmTableMask>(lists_, texts_, kStatement, kList);
    ::valmor::testing::ShowActive(*mask_);
  }
  TTreeList& Grid() { return *mask_->Grid(); }
  TTreeNode& Row(int index) { return *Grid().Rows().Top(index); }
  // Types `text` into the cell and presses Enter.
  void Type(int row, int column, const QString& text) {
    Grid().EditCell(&Row(row), column);
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    ::valmor::testing::TypeKeys(editor, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  // Column 0 is the newest date, which is 6 March at first.
  QString Footer(int dateColumn) { return Grid().FooterText(kRegmColFirstDate + dateColumn); }

  std::unique_ptr<TRegmTableMask> mask_;
  std::vector<std::string> messages_;
  std::vector<QuestionDefault> defaults_;
  bool answer_ = true;
};

TEST_F(RegmTableMaskTest, ShowsTheEntriesByDateAndEditsACell) {
  Open();
  ASSERT_EQ(Grid().Rows().TopCount(), 2);
  // Date columns run newest first, so the first date column is 6 March.
  EXPECT_EQ(Grid().View()->model()->headerData(kRegmColFirstDate, Qt::Horizontal).toString(),
            "06/03/2024");
  EXPECT_EQ(Row(0).Value(kRegmColDaywork), "X");
  EXPECT_EQ(Row(1).Value(kRegmColRental), "X");
  EXPECT_EQ(Row(0).Value(kRegmColFirstDate + 1), "8,00");
  EXPECT_EQ(Footer(1), "180,00");
  EXPECT_EQ(mask_->Description(kRegmDaywork)->toPlainText(), "Woche 10");

  // Worked numbers: 1,5 on 6 March makes BRUNO's sum 1,5 + 8 = 9,50 and his total 9,50 × 20 =
  // 190,00. That column's footer becomes 1,5 × 20 + 1 × 10 = 40,00.
  Type(0, kRegmColFirstDate, "1,5");
  EXPECT_EQ(Row(0).Value(kRegmColFirstDate), "1,50");
  EXPECT_EQ(Row(0).Value(kRegmColSum), "9,50");
  EXPECT_EQ(Row(0).Value(kRegmColTotal), "190,00");
  EXPECT_EQ(Footer(0), "40,00");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(RegmTableMaskTest, AWrongQuantityIsReportedAndKeptForCorrection) {
  Open();
  Type(0, kRegmColFirstDate + 1, "8x");
  EXPECT_EQ(messages_, std::vector<std::string>{PickText(msg::kBadQuantity, Language::German)});
  EXPECT_EQ(Row(0).Value(kRegmColFirstDate + 1), "8,00");
  // The editor stays open with what was typed, and saving waits for it.
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "8x");
  EXPECT_FALSE(mask_->Save());
  EXPECT_DOUBLE_EQ(Read("BRUNO", store::kDayworkSlot).quantity, 8);
}

TEST_F(RegmTableMaskTest, AddsADateColumnAndSavesIntoTheStore) {
  Open();
  mask_->Calendar()->setSelectedDate(QDate(2024, 3, 7));
  // kAll copies the newest date's quantities into the new column. The rental row gets its 1 from 6
  // March, and BRUNO, empty there, gets nothing, hence the footer of 10,00.
  mask_->AddDate(RegmCopy::kAll);
  ASSERT_EQ(mask_->Table().Columns().size(), 3u);
  EXPECT_EQ(Grid().View()->model()->headerData(kRegmColFirstDate, Qt::Horizontal).toString(),
            "07/03/2024");
  EXPECT_EQ(Row(1).Value(kRegmColFirstDate), "1,00");  // copied from 6 March
  EXPECT_EQ(Footer(0), "10,00");
  Type(0, kRegmColFirstDate, "2");
  mask_->Description(kRegmRental)->setPlainText("Bagger");
  ASSERT_TRUE(mask_->Save());
  EXPECT_TRUE(mask_->Saved());
  // Saved pairs come back sorted by date, including the typed 2 and the rental's copied 1 on 7
  // March.
  EXPECT_EQ(Read("BRUNO", store::kDayworkSlot).pairs,
            (std::vector<store::DatedQuantity>{{Day(2024, 3, 4), 8}, {Day(2024, 3, 7), 2}}));
  EXPECT_EQ(Read("0201", store::kRentalSlot).pairs,
            (std::vector<store::DatedQuantity>{
                {Day(2024, 3, 4), 2}, {Day(2024, 3, 6), 1}, {Day(2024, 3, 7), 1}}));
  EXPECT_EQ(lists_.GetDescription(kStatement, kList, store::kRentalSlot), "Bagger");
}

TEST_F(RegmTableMaskTest, AnExistingDateIsRefusedAndAHeaderClickClearsItsColumn) {
  Open();
  mask_->Calendar()->setSelectedDate(QDate(2024, 3, 4));
  // A date already in the table is refused with a message, and no column is added.
  mask_->AddDate(RegmCopy::kNone);
  EXPECT_EQ(messages_, std::vector<std::string>{PickText(msg::kColumnExists, Language::German)});
  EXPECT_EQ(mask_->Table().Columns().size(), 2u);

  messages_.clear();
  answer_ = true;
  // Clicking the 4 March header asks with No as the default. Answering yes empties the column, so
  // BRUNO's sum and the footer, the rental's 2 included, drop to 0,00.
  emit Grid().HeaderClicked(kRegmColFirstDate + 1);
  EXPECT_EQ(messages_, std::vector<std::string>{PickText(msg::kClearColumn, Language::German)});
  EXPECT_EQ(defaults_, std::vector<QuestionDefault>{QuestionDefault::kNo});
  EXPECT_EQ(Row(0).Value(kRegmColFirstDate + 1), "");
  EXPECT_EQ(Row(0).Value(kRegmColSum), "0,00");
  EXPECT_EQ(Footer(1), "0,00");
}

TEST_F(RegmTableMaskTest, TheMenuEntriesAddTheirColumnsAndSave) {
  // Which rows each entry of "Neues Datum einfügen" copies the newest date into.
  const struct {
    const char* action;
    QString daywork;
    QString rental;
  } cases[] = {
      {"LeereKolonne", "", ""},
      {"RegieAusLetztem", "3,00", ""},
      {"MietenAusLetztem", "", "1,00"},
      {"AlleAusLetztem", "3,00", "1,00"},
  };
  // Each case adds the next day from 7 March on, so no date repeats.
  int day = 7;
  Open();
  Type(0, kRegmColFirstDate, "3");
  for (const auto& c : cases) {
    mask_->Calendar()->setSelectedDate(QDate(2024, 3, day++));
    auto* action = mask_->findChild<QAction*>(c.action);
    ASSERT_NE(action, nullptr) << c.action;
    action->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QString::fromStdString(Row(0).Value(kRegmColFirstDate)), c.daywork) << c.action;
    EXPECT_EQ(QString::fromStdString(Row(1).Value(kRegmColFirstDate)), c.rental) << c.action;
    // The next case copies from this column: give it the first quantities again.
    Type(0, kRegmColFirstDate, "3");
    Type(1, kRegmColFirstDate, "1");
  }
  mask_->findChild<QAction*>("Speichern")->trigger();
  EXPECT_TRUE(mask_->Saved());
  // The rental row ends with 4 and 6 March plus the four added dates, six pairs in all.
  EXPECT_EQ(Read("0201", store::kRentalSlot).pairs.size(), 6u);
}

TEST_F(RegmTableMaskTest, EscapeAsksBeforeLeaving) {
  Open();
  answer_ = false;
  QTest::keyClick(mask_.get(), Qt::Key_Escape);
  QApplication::processEvents();
  // Answering no keeps the dialog open. The second Escape, answered yes, closes it without saving.
  EXPECT_TRUE(mask_->isVisible());
  EXPECT_EQ(messages_, std::vector<std::string>{PickText(msg::kLeave, Language::German)});
  EXPECT_EQ(defaults_, std::vector<QuestionDefault>{QuestionDefault::kNo});
  answer_ = true;
  QTest::keyClick(mask_.get(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(mask_->isVisible());
  EXPECT_FALSE(mask_->Saved());
}

TEST_F(RegmTableMaskTest, SpeaksBothLanguages) {
  for (Language language : {Language::German, Language::Italian}) {
    Languages().uiLanguage = language;
    Open();
    const bool german = language == Language::German;
    EXPECT_EQ(mask_->windowTitle(),
              german ? "Regielisten bearbeiten" : "Lavorare con i lavori in economia");
    QStringList menus;
    for (QAction* action : mask_->MenuBar()->actions()) menus << action->text();
    EXPECT_EQ(menus, german ? QStringList({"&Beenden", "Neues Datum einfügen", "Speichern"})
                            : QStringList({"&Fine", "Inserire nuova data", "Salvare"}));
    EXPECT_EQ(Grid().View()->model()->headerData(kRegmColPosition, Qt::Horizontal).toString(),
              german ? "Position" : "Posizione");
    // The dialog is dropped before the next pass, so Open builds it again in the next language.
    mask_.reset();
  }
}

}  // namespace
}  // namespace valmor::accounting
