// The details panel under the estimate list, edited in place.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include "estimate/ui/calculation_view.h"
#include "estimate/ui/line_editor.h"
#include "work_mask_fixture.h"

namespace valmor::estimate {
namespace {

// These tests use the editor fixture with helpers for the details panel below the estimate list.
class DetailsPanelTest : public WorkMaskTest {
 protected:
  // Shows the panel and makes it editable for the position.
  void EditInPanel(const std::string& code) {
    // The panel must be shown, through the Details action, and the row focused before "Bearbeiten"
    // makes the panel editable for that row.
    testing::ShowActive(mask_);
    mask_.Action("Details")->setChecked(true);
    mask_.EstimateList()->SetFocusedNode(Row(code));
    QTest::mouseClick(mask_.findChild<QPushButton*>("Bearbeiten"), Qt::LeftButton);
    ASSERT_TRUE(mask_.DetailsEditing());
  }
  bool WorkMenuShown() const {
    // The work menu counts as shown when the Textsuche action is among the menu bar's top-level
    // actions.
    return mask_.findChild<QMenuBar*>()->actions().contains(mask_.Action("Textsuche"));
  }
  std::vector<std::string> StoredLines(const std::string& code) {
    return massen_.Read(code, 0, 0, store::MassenRead::kAllLines)->lines;
  }
};

TEST_F(DetailsPanelTest, EditedLinesAndPriceAreSavedWithF12) {
  EditInPanel("01.02.03.04");
  // While the panel is being edited, the list, the tabs and the work menu are locked.
  EXPECT_FALSE(mask_.EstimateList()->isEnabled());
  EXPECT_FALSE(mask_.Tabs()->isEnabled());
  EXPECT_FALSE(WorkMenuShown());
  EXPECT_TRUE(mask_.Action("SottoBerechnungenUebernehmen")->isEnabled());
  auto* clipboard = mask_.findChild<QMenu*>("SottoBerechnungen");
  // The clipboard submenu is enabled only while the panel's own copy checkbox is checked.
  EXPECT_FALSE(clipboard->isEnabled());
  mask_.findChild<QCheckBox*>("ChkCopierenSotto")->setChecked(true);
  EXPECT_TRUE(clipboard->isEnabled()) << "the panel's own copy mode";
  mask_.findChild<QCheckBox*>("ChkCopierenSotto")->setChecked(false);

  TLineEditor& lines = *mask_.DetailLines();
  EXPECT_FALSE(lines.TypeLine(1, "=2*[01.02.03.04]")) << "a line may not refer to its own position";
  // Typed as the user does: Enter leaves the first line for the next one,
  // whose text F12 takes while its editor is still open.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClicks(QApplication::focusWidget(), "=4");
  mask_.DetailPriceField()->setText("3x");
  QTest::keyClick(&mask_, Qt::Key_F12);
  // The lines are computed even though the price is refused: 6 + 4 = 10,00, and 10,00 × the old
  // price 2,50 = 25,00. Editing continues.
  EXPECT_EQ(lines.Footer(), "10,00");
  EXPECT_EQ(mask_.DetailTotalField()->text(), "25,00");
  EXPECT_EQ(mask_.StatusPanels()->PanelText(0), "Betrag nicht korrekt");
  EXPECT_EQ(mask_.DetailPriceField()->text(), "2,50") << "the old price stays";
  EXPECT_TRUE(mask_.DetailsEditing());

  mask_.DetailPriceField()->setText("3");
  QTest::keyClick(&mask_, Qt::Key_F12);
  // A valid price saves the position: 10,00 × 3 = 30,00, and the list footer becomes 32,00.
  // Afterwards everything is unlocked again and the price field is read-only.
  EXPECT_FALSE(mask_.DetailsEditing());
  EXPECT_DOUBLE_EQ(StoredQuantity("01.02.03.04"), 10);
  EXPECT_EQ(StoredLines("01.02.03.04"), (std::vector<std::string>{"=2*3", "=4"}));
  EXPECT_EQ(Row("01.02.03.04")->Value(kColQuantity), "10,00");
  EXPECT_EQ(Row("01.02.03.04")->Value(kColTotal), "30,00");
  EXPECT_EQ(mask_.FooterTotal(), "32,00");
  EXPECT_TRUE(mask_.EstimateList()->isEnabled());
  EXPECT_TRUE(mask_.Tabs()->isEnabled());
  EXPECT_TRUE(WorkMenuShown());
  EXPECT_TRUE(mask_.DetailPriceField()->isReadOnly());
}

TEST_F(DetailsPanelTest, AFailingLineOrNoLeavesThePositionAsStored) {
  EditInPanel("01.02.03.06");
  EXPECT_EQ(messages_, std::vector<std::string>{
                           "Fehler in den Berechnungen: das Resultat wird nicht angegeben."});
  messages_.clear();
  // Replacing the first line does not help, because the "=1/0" line still fails on F12.
  ASSERT_TRUE(mask_.DetailLines()->TypeLine(0, "=5"));
  QTest::keyClick(&mask_, Qt::Key_F12);
  EXPECT_EQ(messages_, std::vector<std::string>{"Fehler in Formel"});
  EXPECT_TRUE(mask_.DetailsEditing());
  EXPECT_FALSE(mask_.EstimateList()->isEnabled());

  messages_.clear();
  answer_ = false;
  // Escape with changes asks whether to save. No restores the stored lines in the panel and
  // unlocks the editor.
  QTest::keyClick(&mask_, Qt::Key_Escape);
  EXPECT_EQ(messages_, std::vector<std::string>{"Wollen Sie die Änderungen speichern JA / NEIN?"});
  EXPECT_FALSE(mask_.DetailsEditing());
  EXPECT_EQ(StoredLines("01.02.03.06"), (std::vector<std::string>{"=2", "=1/0"}));
  EXPECT_EQ(mask_.DetailView()->List()->Rows().Top(0)->Value(0), "=2") << "the stored lines again";
  EXPECT_TRUE(mask_.EstimateList()->isEnabled());
  EXPECT_TRUE(WorkMenuShown());

  // Without a change nothing is asked.
  messages_.clear();
  QTest::mouseClick(mask_.findChild<QPushButton*>("Bearbeiten"), Qt::LeftButton);
  QTest::keyClick(&mask_, Qt::Key_Escape);
  EXPECT_TRUE(messages_.empty());
  EXPECT_FALSE(mask_.DetailsEditing());
}

TEST_F(DetailsPanelTest, SavingWithARefusedLineNamesItAndKeepsIt) {
  EditInPanel("01.02.03.04");
  TLineEditor* lines = mask_.DetailLines();
  // The second line is created empty first. Its inline editor is then opened so that text can be
  // typed without being committed.
  lines->FocusLine(1, false);
  ASSERT_TRUE(lines->TypeLine(1, ""));
  lines->FocusLine(1, true);
  QTreeView* view = lines->List()->View();
  auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->setText("=3*(");
  // The refusal names the line counted from 1, keeps the focus and the text in the open editor,
  // and leaves the stored lines unchanged.
  QTest::keyClick(&mask_, Qt::Key_F12);
  EXPECT_TRUE(mask_.DetailsEditing());
  EXPECT_EQ(mask_.StatusPanels()->PanelText(0), "Fehler in Formel, Zeile 2");
  EXPECT_EQ(mask_.focusWidget(), editor);
  EXPECT_EQ(editor->text(), "=3*(");
  EXPECT_EQ(StoredLines("01.02.03.04"), std::vector<std::string>{"=2*3"});
}

}  // namespace
}  // namespace valmor::estimate
