// The book editor with the source window beside it: opened in the book
// mode, a variant position dragged onto the book list becomes an entry
// with its lines under the date asked, rows without a position refused.
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

#include "accounting/ui/book_window_fixture.h"
#include "estimate/list_columns.h"
#include "estimate/position_list.h"
#include "estimate/source_window.h"
#include "estimate/ui/source_mask.h"
#include "platform/widgets/tree_list_drag.h"

namespace valmor::accounting {
namespace {

using estimate::TSourceTab;

// Drives a drop from the source window onto the book list of the measurement-book editor. Prepare
// adds a text and a variant position whose lines sit under labels A and B, creates the source mask
// and passes it to the editor's context. Payload builds the dragged rows for chosen codes as the
// tree list would. The test emits the book list's check and drop signals in that order and reads
// the entry written.
class MsbuDropTest : public BookEditorTest {
 protected:
  void Prepare(TWorkMsbuContext& context) override {
    Text("01020305", 15);
    Position("01020305", 20, {"!A", "=3*4", "!B", "=100"});
    // Created without a parent and held by a QPointer, so TearDown deletes it only if it still
    // exists.
    source_ = new estimate::TSourceMask(estimate::TSourceContext{
        .massen = massen_, .texts = texts_, .books = &books_, .projectCode = [] {
          return "MUSTER";
        }});
    context.sourceWindow = source_.data();
  }
  void TearDown() override {
    delete source_.data();
    BookEditorTest::TearDown();
  }
  TDraggedRows Payload(TSourceTab tab, const std::vector<std::string>& codes) {
    TTreeList* list = source_->List(tab);
    // Rows are expanded first so nested codes can be found; a code not found fails the test but is
    // skipped.
    list->ExpandAll();
    TDraggedRows dragged;
    // The tag depends on both the tab and the source window's mode.
    dragged.sourceTag = estimate::SourceDragTag(estimate::DragSourceOf(tab, source_->Mode()));
    for (const std::string& code : codes) {
      TTreeNode* row = estimate::FindNodeByCode(code, list->Rows());
      EXPECT_NE(row, nullptr) << code;
      if (row != nullptr) dragged.rows.push_back(DraggedRowOf(*row));
    }
    return dragged;
  }
  QPointer<estimate::TSourceMask> source_;
};

TEST_F(MsbuDropTest, AVariantPositionBecomesAnEntryWithItsLabelledLines) {
  QAction* open = mask_->findChild<QAction*>("DragDrop");
  ASSERT_TRUE(open->isEnabled());
  open->trigger();
  ASSERT_TRUE(source_->isVisible());
  EXPECT_EQ(source_->Mode(), estimate::TSourceMode::kBook);
  // The DragDrop action opens the source window in book mode with seven tabs.
  EXPECT_EQ(source_->Tabs()->count(), 7);

  std::vector<bool> offered;
  // The asker records whether copying was offered and answers 5 March.
  mask_->SetDateAsker([&](bool canCopy) {
    offered.push_back(canCopy);
    return std::optional<MeasurementDate>(MeasurementDate{{2024, 3, 5}, true});
  });
  source_->LabelFilter()->setText("A");
  const TDraggedRows dragged = Payload(estimate::kSourceTabVariants, {"01.02.03.05"});
  TTreeList* from = source_->List(estimate::kSourceTabVariants);
  bool accepted = false;
  // The drop is checked first, and only an accepted drop is then delivered.
  emit mask_->BookList()->DropChecking(dragged, nullptr, from, &accepted);
  ASSERT_TRUE(accepted);
  emit mask_->BookList()->RowsDropped(dragged, nullptr, from);
  EXPECT_EQ(offered, std::vector<bool>{true});
  const store::TMsbu entry = Read(3);
  // With label filter A only the line under !A is taken, 3*4 = 12, and the entry gets the asked
  // date; the estimate's label filter is off afterwards.
  EXPECT_EQ(entry.lines, std::vector<std::string>{"=3*4"});
  EXPECT_DOUBLE_EQ(entry.quantity, 12);
  EXPECT_EQ(entry.date, (CalendarDate{2024, 3, 5}));
  EXPECT_EQ(massen_.Filter(0).mode(), LabelFilter::Mode::kOff);

  // A heading alone is refused.
  TDraggedRows heading = Payload(estimate::kSourceTabVariants, {"01.02.03.00"});
  // A single row marked T, a heading, is not accepted.
  heading.rows.resize(1);
  heading.rows[0].kind = 'T';
  EXPECT_FALSE(mask_->DropAcceptable(heading));
}

}  // namespace
}  // namespace valmor::accounting
