// The measurement-book editor as the user works with it: the list of a
// book with its total, an entry typed on the entry page, and the question
// before a changed entry is left.
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "accounting/book_list.h"
#include "accounting/estimate_comparison.h"
#include "accounting/ui/book_window_fixture.h"
#include "accounting/ui/msbu_print_mask.h"
#include "platform/widgets/entry_field.h"
#include "accounting/ui/compare_mask.h"
#include "accounting/ui/work_msbu_mask.h"
#include "estimate/position_list.h"
#include "reports/book_printout.h"
#include "estimate/ui/line_editor.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/tree_list.h"
#include "platform/widgets/tree_list_model.h"
#include "qt_test_app.h"

namespace valmor::accounting {
namespace {

// Adds to the book editor fixture two helpers that drive the mask with the mouse and keyboard as a
// user would, so the tests below go through focus changes and key handling instead of calling
// setters directly.
class MsbuMaskTest : public BookEditorTest {
 protected:
  // Clicks column 1 of the top-level calculation row at index, at the centre of its visual
  // rectangle, then processes events so the focus change and its handlers have run before the
  // caller goes on.
  void ClickLine(int index) {
    TTreeList* lines = mask_->Lines()->List();
    QTreeView* view = lines->View();
    const QModelIndex cell = lines->Model()->IndexOf(lines->Rows().Top(index), 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    QApplication::processEvents();
  }
  // A new entry of 01.02.03.04 whose first line the keyboard types.
  void TypeNewEntry(const QString& line) {
    // ASSERT_TRUE here only returns from this helper on failure; the calling test keeps running,
    // so its own expectations fail after it.
    mask_->AppendEntry();
    ASSERT_TRUE(mask_->OnEntryPage());
    mask_->CodeField()->setFocus();
    ::valmor::testing::TypeKeys(mask_->CodeField(), "01.02.03.04");
    ClickLine(0);  // leaves the code field, which fills price and texts
    ::valmor::testing::TypeKeys(mask_->Lines()->List()->View(), line);
    // Return commits the typed line; the tests read the lines footer only after this, so the
    // line's result is already in it.
    Press(Qt::Key_Return);
  }
};

// The fixture book holds two entries of 01020304 at price 10 with quantities 6 and 1, so its total
// is 6 × 10 + 1 × 10 = 70,00.
TEST_F(MsbuMaskTest, TypedCalculationLineReachesTheFooterOnSaving) {
  ASSERT_EQ(mask_->BookList()->Rows().TopCount(), 2);
  EXPECT_EQ(mask_->BookList()->Rows().Top(0)->Hidden(kBookHiddenEntryNumber), "2")
      << "newest entry first";
  EXPECT_EQ(Footer(), "70,00");
  EXPECT_EQ(mask_->BookList()->FooterText(kBookColPrice), "Gesamt: ");

  // =2*2 gives quantity 4, which at the price of 10 adds 40,00 to the 70,00 already booked, hence
  // 110,00 once F12 has saved and left the page.
  TypeNewEntry("=2*2");
  EXPECT_EQ(mask_->Lines()->Footer(), "4,00");
  Press(Qt::Key_F12);
  EXPECT_FALSE(mask_->OnEntryPage());
  EXPECT_EQ(Footer(), "110,00");
  EXPECT_EQ(Book(), (std::vector<std::string>{"01020304:6.00", "01020304:1.00", "01020304:4.00"}));
  EXPECT_EQ(Read(3).price, 10) << "the price of the code's first entry";
}

// Entry 1 has quantity 6, so =[1]*2 is 12; at price 10 that adds 120 to the 70 already booked,
// giving 190,00.
TEST_F(MsbuMaskTest, LinesReferToTheBooksOtherEntries) {
  TypeNewEntry("=[1]*2");
  EXPECT_EQ(mask_->Lines()->Footer(), "12,00") << "[1] is entry 1's quantity, not a position";
  ASSERT_TRUE(mask_->SaveEntryPage());
  EXPECT_EQ(Read(3).quantity, 12);
  EXPECT_EQ(Footer(), "190,00");
}

TEST_F(MsbuMaskTest, AnOpenedEntryStartsAtItsLinesANewOneAtItsCode) {
  // True when the widget or any of its children holds the focus, since a list's focus may sit on
  // an inner view.
  auto focusIn = [](QWidget* widget) {
    return widget == QApplication::focusWidget() || widget->isAncestorOf(QApplication::focusWidget());
  };
  mask_->BookList()->SetFocusedNode(mask_->BookList()->Rows().Top(0));
  mask_->OpenFocusedEntry();
  // The wait lets any deferred focus change land before focusIn is checked.
  QTest::qWait(300);
  ASSERT_TRUE(mask_->OnEntryPage());
  EXPECT_TRUE(focusIn(mask_->Lines()->List())) << "the calculation list takes the focus";
  mask_->LeaveEntryPage();
  mask_->AppendEntry();
  QTest::qWait(300);
  EXPECT_TRUE(focusIn(mask_->CodeField())) << "a new entry needs its code first";
}

TEST_F(MsbuMaskTest, EscapeOnAChangedEntryAsksWithYesAsDefault) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    // The recorded messages, defaults and answer live in the fixture, so each pass resets them to
    // look only at its own question.
    messages_.clear();
    defaults_.clear();
    answer_ = yes;
    // The number of book 1's last entry: Yes saves the typed entry as one more, No discards it and
    // the number stays.
    const int before = books_.LastEntry(1, 0)->number;
    TypeNewEntry("=5");
    Press(Qt::Key_Escape);
    ASSERT_EQ(defaults_.size(), 1u);
    EXPECT_EQ(defaults_[0], QuestionDefault::kYes) << "Enter keeps the work";
    EXPECT_EQ(messages_[0], "Wollen Sie die Änderungen speichern JA / NEIN?");
    EXPECT_FALSE(mask_->OnEntryPage());
    EXPECT_EQ(books_.LastEntry(1, 0)->number, before + (yes ? 1 : 0));
  }
  EXPECT_TRUE(mask_->isVisible()) << "Escape on the entry page only leaves the entry";
}

}  // namespace
}  // namespace valmor::accounting

namespace valmor::accounting {
namespace {

// Copies entry 1's lines (=2*3) and pastes them after entry 2's own =1, so entry 2 becomes 1 + 6 =
// 7 and the total 6 × 10 + 7 × 10 = 130,00.
TEST_F(MsbuMaskTest, CopiedCalculationsArePastedIntoTheSelectedEntry) {
  TTreeList* list = mask_->BookList();
  TTreeNode* first = list->Rows().FindByHidden(kBookHiddenEntryNumber, "1");
  TTreeNode* second = list->Rows().FindByHidden(kBookHiddenEntryNumber, "2");
  ASSERT_TRUE(first && second);
  list->SetFocusedNode(first);
  mask_->CopyCalculationsClick();
  list->SetFocusedNode(mask_->BookList()->Rows().FindByHidden(kBookHiddenEntryNumber, "2"));
  mask_->PasteCalculationsClick();
  EXPECT_EQ(Read(2).lines, (std::vector<std::string>{"=1", "=2*3"}));
  EXPECT_EQ(Read(2).quantity, 7);
  EXPECT_EQ(Footer(), "130,00") << "the list is reloaded with the new quantity";
}

// The measured column sums both entries of 01020304 in book 1, 6 + 1 = 7,00, and its caption
// carries the book's number.
TEST_F(MsbuMaskTest, ComparisonHeadsTheBooksColumnWithItsNumber) {
  TCompareMask compare(book_, mask_.get());
  compare.Recalculate();
  TTreeList* list = compare.List();
  ASSERT_EQ(list->Columns().size(), 6u);
  EXPECT_EQ(list->Columns()[kCompareColMeasured].caption, "Bauab. 1");
  TTreeNode* row = estimate::FindNodeByCode("01020304", list->Rows());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Value(kCompareColMeasured), "7,00");
}

}  // namespace
}  // namespace valmor::accounting

namespace valmor::accounting {
namespace {

// The handOver callback only records the file name it is given, so the test sees how many
// printouts were handed over and under which name.
TEST_F(MsbuMaskTest, BookPrintoutIsWrittenAndHandedOver) {
  std::vector<std::string> handed;
  TStMsbuMask::Context context{
      TBookPrintProject{books_, massen_, texts_, project_.string(), folder_.Path() / "valmor.ini"},
      "MUSTER"};
  context.workingFile = folder_.Path() / "work" / "valmor.rtf";
  // The working file goes into a subfolder that the temporary folder does not yet have, so it is
  // created before printing.
  std::filesystem::create_directories(context.workingFile.parent_path());
  context.handOver = [&handed](const std::filesystem::path&, const std::string& name) {
    handed.push_back(name);
  };
  TStMsbuMask print(context);
  ASSERT_TRUE(print.Print());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], BookPrintoutFileName(1, Language::German));
  const std::string rtf = ::valmor::testing::ReadBytes(context.workingFile);
  EXPECT_TRUE(rtf.starts_with("{\\rtf"));
  EXPECT_NE(rtf.find("Text 01020304"), std::string::npos) << "the entries' position text";

  print.ToField()->setText("0");  // a range that cannot be printed: nothing handed over
  EXPECT_FALSE(print.Print());
  EXPECT_EQ(handed.size(), 1u);
}

}  // namespace
}  // namespace valmor::accounting
