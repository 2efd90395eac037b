// The entry picker as the user works with it: a tab per book, the chosen
// book's entries, the entry accepted with its book, the warning without an
// entry, the list kept between openings, and the calculation shown from the
// quantity cell.
#include <QTest>
#include <QTreeView>

#include "accounting/book_list.h"
#include "accounting/ui/book_window_fixture.h"
#include "accounting/ui/pick_measurement.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/tree_list.h"
#include "platform/widgets/tree_list_model.h"
#include "qt_test_app.h"

namespace valmor::accounting {
namespace {

// Book 1 gets entries 1 and 2, and book 2 gets entries 1 to 3 of April 2024, all of one code.
// Entry 2 of book 2 has two lines, the second built on the first.
class PickMeasurementTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    Text("01020304", 10);
    Position("01020304", 10);
    Entry(1, "01020304", {"=2*3"});
    Entry(2, "01020304", {"=1"});
    Entry(1, "01020304", {"=4"}, 10, {2024, 4, 1}, 2);
    Entry(2, "01020304", {"=5", "=[1]*0,5"}, 10, {2024, 4, 2}, 2);
    Entry(3, "01020304", {"=6"}, 10, {2024, 4, 3}, 2);
    ASSERT_TRUE(books_.LastEntry(3, 0).has_value());  // an empty third book
    mask_ = std::make_unique<TPickMsbuMask>(TPickMsbuContext{books_, massen_, texts_, "MUSTER"});
  }
  void TearDown() override {
    mask_.reset();
    BookWindowTest::TearDown();
  }
  // Entry numbers in the order the list shows them; each book is listed newest entry first.
  std::vector<std::string> Numbers() const {
    std::vector<std::string> numbers;
    mask_->List()->Rows().ForEach(
        [&numbers](TTreeNode& row) { numbers.push_back(row.Hidden(kBookHiddenEntryNumber)); });
    return numbers;
  }
  // Focuses the row whose hidden entry number matches.
  void Focus(const std::string& number) {
    mask_->List()->SetFocusedNode(
        mask_->List()->Rows().FindByHidden(kBookHiddenEntryNumber, number));
  }

  std::unique_ptr<TPickMsbuMask> mask_;
};

TEST_F(PickMeasurementTest, OpensOnTheBookAndReturnsTheFocusedEntryWithItsBook) {
  // Book 2 is tab index 1 because the tabs run from book 1.
  mask_->Prepare(2);
  EXPECT_EQ(mask_->windowTitle(), "Suche in Projekt MUSTER");
  ASSERT_EQ(mask_->Books()->count(), 3);
  EXPECT_EQ(mask_->Books()->tabText(2), QString::fromUtf8("Maßbuch 3"));
  EXPECT_EQ(mask_->Books()->currentIndex(), 1);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"3", "2", "1"}));
  Focus("2");
  mask_->Save();
  // The result pairs the book, first, with the entry, second.
  EXPECT_EQ(mask_->Result(), (PickedMeasurement{2, 2}));
  EXPECT_EQ(mask_->result(), QDialog::Accepted);

  // Another tab shows that book; its entry comes back with its book.
  mask_->Prepare(2);
  mask_->Books()->setCurrentIndex(0);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"2", "1"}));
  Focus("1");
  // Activating a row saves it as Save does.
  emit mask_->List()->NodeActivated(mask_->List()->FocusedNode());  // a double click
  EXPECT_EQ(mask_->Result(), (PickedMeasurement{1, 1}));
}

TEST_F(PickMeasurementTest, WithoutAnEntryWarnsInTheDialogueLanguageAndStaysOpen) {
  Languages().uiLanguage = Language::Italian;
  // Book 3 has no entries, so the list is empty and Save has nothing to return.
  mask_->Prepare(3);
  EXPECT_EQ(mask_->windowTitle(), "Ricerca in progetto MUSTER");
  EXPECT_TRUE(Numbers().empty());
  mask_->Save();
  EXPECT_EQ(messages_, (std::vector<std::string>{"Non è stata selezionata nessuna registrazione"}));
  EXPECT_FALSE(mask_->Result().has_value());
  EXPECT_NE(mask_->result(), QDialog::Accepted);
}

TEST_F(PickMeasurementTest, KeepsItsListBetweenOpeningsUntilRefreshed) {
  mask_->Prepare(1);
  Entry(3, "01020304", {"=7"});  // written while the picker was closed
  mask_->Prepare(1);
  // The same book prepared again is not read anew: there is one fill, and entry 3 is not listed.
  EXPECT_EQ(mask_->FillCount(), 1);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"2", "1"}));
  // Refresh reads book 1 again and so shows entry 3.
  mask_->Refresh();
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"3", "2", "1"}));
  mask_->Prepare(2);  // another book is read
  EXPECT_EQ(mask_->LoadedBook(), 2);
  // Reading book 2 is the third fill, after the first Prepare and the Refresh.
  EXPECT_EQ(mask_->FillCount(), 3);
  mask_->Prepare(9);  // no such book: the first
  EXPECT_EQ(mask_->LoadedBook(), 1);
}

TEST_F(PickMeasurementTest, AClickOnTheQuantityShowsTheEntrysCalculation) {
  std::vector<std::vector<estimate::TViewedLine>> shown;
  mask_->SetCalculationViewer(
      [&shown](const std::vector<estimate::TViewedLine>& lines) { shown.push_back(lines); });
  ::valmor::testing::ShowActive(*mask_);
  mask_->Prepare(2);
  TTreeList* list = mask_->List();
  QTreeView* view = list->View();
  const TTreeNode* first = list->Rows().FindByHidden(kBookHiddenEntryNumber, "2");
  // The text cell is clicked first and must open nothing.
  for (int column : {kBookColText, kBookColQuantity}) {
    const QRect cell = view->visualRect(list->Model()->IndexOf(first, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  }
  ASSERT_EQ(shown.size(), 1u) << "only the quantity cell opens the view";
  // Each viewed line carries its formula and its result as shown.
  EXPECT_EQ(shown[0], (std::vector<estimate::TViewedLine>{{"=5", "5,00", false},
                                                          {"=[1]*0,5", "2,00", false}}));
  mask_->hide();
}

}  // namespace
}  // namespace valmor::accounting
