// Entering a position as the user does it: clicking and typing on the lines,
// answering the save question with Enter, picking the code from a
// catalogue, and what the page and the list show afterwards.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include "estimate/ui/calculation_view.h"
#include "estimate/ui/line_editor.h"
#include "platform/widgets/tree_list_model.h"
#include "work_mask_fixture.h"

namespace valmor::estimate {
namespace {

// Adds helpers that drive the line list the way a user does: a real mouse click on a cell and a
// key press on whatever widget holds the focus. Each helper processes events afterwards so the
// editor reacts before the next step.
class EntryTest : public WorkMaskTest {
 protected:
  std::vector<std::string> StoredLines(const std::string& code) {
    // A missing position yields the single entry "(none)", so a comparison with the expected lines
    // fails with a readable value instead of dereferencing an empty optional.
    const auto position = massen_.Read(code, 0, 0, store::MassenRead::kAllLines);
    return position ? position->lines : std::vector<std::string>{"(none)"};
  }
  // A click (or double click) on the value column of a line, away from
  // the line's text.
  void ClickLine(TTreeList* lines, int index, bool twice = false) {
    QTreeView* view = lines->View();
    // The index counts top-level rows only. Column 1 is taken so that the click lands beside the
    // line's formula rather than in it.
    const QModelIndex cell = lines->Model()->IndexOf(lines->Rows().Top(index), 1);
    const QPoint at = view->visualRect(cell).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // For a double click, the single click is sent first, so the view receives the same pair of
    // clicks a user produces.
    if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    // Processing events lets the line editor opened by the click exist before any keys are typed.
    QApplication::processEvents();
  }
  void Press(Qt::Key key) {
    // Keys go to the widget holding the focus, such as a line's open editor. With no focus widget
    // there would be nothing to receive them, so the test stops here.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
  }
};

TEST_F(EntryTest, TypingOnAClickedLineOfANewPositionEntersIt) {
  testing::ShowActive(mask_);
  // Collects Qt warnings from this point on. The last check demands none about an editor.
  testing::QtWarnings warnings;
  mask_.OpenCalculation(true, "01.02.03.05");
  // A new position starts with exactly one empty line.
  ASSERT_EQ(mask_.LineList()->Rows().TopCount(), 1);
  ClickLine(mask_.LineList(), 0);
  testing::TypeKeys(mask_.LineList()->View(), "=2*3");
  Press(Qt::Key_Return);  // on to a new, empty second line
  EXPECT_EQ(mask_.LineList()->Rows().Top(0)->Value(0), "=2*3") << "no typed character is lost";
  // The footer shows the value of the only evaluated line, 2*3 = 6,00.
  EXPECT_EQ(mask_.LineFooter(), "6,00");
  ASSERT_TRUE(mask_.SaveCalculation());
  // Only the typed line is written, and the quantity stored with it is 6.
  EXPECT_EQ(StoredLines("01.02.03.05"), std::vector<std::string>{"=2*3"})
      << "neither the empty line Enter added is stored";
  EXPECT_DOUBLE_EQ(StoredQuantity("01.02.03.05"), 6);
  EXPECT_EQ(warnings.About("editor"), std::vector<std::string>{}) << "every editor is taken once";
}

TEST_F(EntryTest, ABlankLineIsNeverStored) {
  mask_.OpenCalculation(true, "01.02.03.05");
  // The first line left empty, the lines typed after it.
  ASSERT_TRUE(mask_.TypeLine(1, "=3"));
  ASSERT_TRUE(mask_.TypeLine(2, "   "));
  ASSERT_TRUE(mask_.TypeLine(3, "Erdgeschoss"));
  ASSERT_TRUE(mask_.SaveCalculation());
  EXPECT_EQ(StoredLines("01.02.03.05"), (std::vector<std::string>{"=3", "Erdgeschoss"}));
  // Only "=3" gives a value. The text line "Erdgeschoss" is kept but adds nothing, so the quantity
  // is 3.
  EXPECT_DOUBLE_EQ(StoredQuantity("01.02.03.05"), 3);
}

TEST_F(EntryTest, DoubleClickingOrTypingOnALineOfTheDetailsPanelEditsIt) {
  testing::ShowActive(mask_);
  mask_.Action("Details")->setChecked(true);
  mask_.EstimateList()->SetFocusedNode(Row("01.02.03.04"));
  // Opens the details panel's own line editor for the focused position, separate from the
  // calculation page.
  mask_.EditDetails();
  ASSERT_TRUE(mask_.DetailsEditing());
  TLineEditor& lines = *mask_.DetailLines();
  // After the stored "=2*3", the panel now holds "=4" and "=5".
  ASSERT_TRUE(lines.TypeLine(1, "=4"));
  ASSERT_TRUE(lines.TypeLine(2, "=5"));
  // Warnings are collected only after setup, so the check covers only the clicks and keys below.
  testing::QtWarnings warnings;

  ClickLine(lines.List(), 1, true);
  testing::TypeKeys(lines.List()->View(), "=7");
  Press(Qt::Key_Return);
  ClickLine(lines.List(), 2);
  testing::TypeKeys(lines.List()->View(), "=8");
  Press(Qt::Key_Up);  // checked and taken on the way to the line above
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"=2*3", "=7", "=8"}));
  // The footer adds all three lines: 6 + 7 + 8 = 21,00.
  EXPECT_EQ(lines.Footer(), "21,00");
  ASSERT_TRUE(mask_.SaveDetails());
  EXPECT_EQ(StoredLines("01.02.03.04"), (std::vector<std::string>{"=2*3", "=7", "=8"}));
  EXPECT_EQ(warnings.About("editor"), std::vector<std::string>{});
}

// Answers every message box shown for real by pressing Enter, noting its
// text and its default button.
class EnterPresser {
 public:
  // Polls every 30 ms because a box shown with exec() blocks the test in its own event loop. The
  // timer still fires inside that loop, so the box can be answered from there.
  EnterPresser() {
    timer_.setInterval(30);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A box already answered is skipped while it is still open, so each box is recorded and
      // answered once. last_ becomes null when that box is destroyed.
      if (box == nullptr || box == last_) return;
      last_ = box;
      QPushButton* button = box->defaultButton();
      // Records the text followed by the default button's caption in brackets, for example
      // "Änderungen speichern? [&Ja]". Empty brackets mean the box had no default button.
      seen_.push_back(box->text().toStdString() + " [" +
                      (button ? button->text().toStdString() : std::string()) + "]");
      // Return activates the box's default button, so what is recorded as the default is also the
      // answer given.
      QTest::keyClick(box, Qt::Key_Return);
    });
    timer_.start();
  }
  const std::vector<std::string>& Seen() const { return seen_; }

 private:
  // Owned by the presser, so polling stops when the presser goes out of scope at the end of each
  // case.
  QTimer timer_;
  QPointer<QMessageBox> last_;
  std::vector<std::string> seen_;
};

TEST_F(EntryTest, EnterOnEverySaveQuestionSaves) {
  struct Case {
    const char* how;
    std::function<void(TWorkMask&)> leave;
    bool details;
    const char* question;
  };
  const Case cases[] = {
      {"Beenden", [](TWorkMask& mask) { mask.LeaveCalculation(); }, false,
       "Wollen Sie die Änderungen speichern JA / NEIN?"},
      {"next position", [](TWorkMask& mask) { mask.StepPosition(+1); }, false,
       "Änderungen speichern?"},
      {"the window's close button", [](TWorkMask& mask) { mask.close(); }, false,
       "Wollen Sie die Änderungen speichern JA / NEIN?"},
      {"details panel", [](TWorkMask& mask) { mask.LeaveDetails(); }, true,
       "Wollen Sie die Änderungen speichern JA / NEIN?"},
  };
  SetMessageScript({});  // the real question boxes
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Rewrites the position with its single line before each case, so every case starts from
    // {"=2*3"} whatever the previous case saved.
    PutPosition("01.02.03.04", 2.5, {"=2*3"});
    testing::ShowActive(mask_);
    if (c.details) {
      mask_.Action("Details")->setChecked(true);
      mask_.EstimateList()->SetFocusedNode(Row("01.02.03.04"));
      mask_.EditDetails();
      // The details case types into the panel's editor. The other cases type on the calculation
      // page.
      ASSERT_TRUE(mask_.DetailLines()->TypeLine(1, "=4"));
    } else {
      mask_.OpenCalculation(false, "01.02.03.04");
      ASSERT_TRUE(mask_.TypeLine(1, "=4"));
    }
    // Created only after the setup, so the only box it answers is the one raised by leaving.
    EnterPresser presser;
    c.leave(mask_);
    ASSERT_FALSE(presser.Seen().empty());
    // "[&Ja]" shows that Yes is the default button, so the Enter the presser sends chooses saving.
    EXPECT_EQ(presser.Seen().front(), std::string(c.question) + " [&Ja]");
    EXPECT_EQ(LastQuestionDefault(), QuestionDefault::kYes);
    // The line typed before leaving is stored after the original, which proves that Enter saved.
    EXPECT_EQ(StoredLines("01.02.03.04"), (std::vector<std::string>{"=2*3", "=4"}));
    // Unchecked so that the panel's state does not carry over into the next case.
    mask_.Action("Details")->setChecked(false);
  }
}

TEST_F(EntryTest, EscapeWhileALineIsTypedAsksAboutSavingIt) {
  SetMessageScript({});
  testing::ShowActive(mask_);
  mask_.OpenCalculation(false, "01.02.03.04");  // the first line's editor is open
  Press(Qt::Key_Return);
  testing::TypeKeys(mask_.LineList()->View(), "=4");
  EnterPresser presser;
  // Escape with an unsaved line raises the save question. Enter answers Yes, the page closes and
  // the line is stored.
  Press(Qt::Key_Escape);
  EXPECT_EQ(presser.Seen(),
            std::vector<std::string>{"Wollen Sie die Änderungen speichern JA / NEIN? [&Ja]"});
  EXPECT_FALSE(mask_.CalculationShown());
  EXPECT_EQ(StoredLines("01.02.03.04"), (std::vector<std::string>{"=2*3", "=4"}));
}

TEST_F(EntryTest, SavingWithARefusedLineNamesItAndKeepsIt) {
  SetMessageScript({});
  testing::ShowActive(mask_);
  mask_.OpenCalculation(false, "01.02.03.04");
  Press(Qt::Key_Return);
  // The bracket is never closed, so the line cannot be evaluated.
  testing::TypeKeys(mask_.LineList()->View(), "=3*(");
  EnterPresser presser;
  Press(Qt::Key_Escape);
  EXPECT_EQ(presser.Seen(),
            std::vector<std::string>{"Wollen Sie die Änderungen speichern JA / NEIN? [&Ja]"});
  // The save was refused, so the page stays open even though Yes was answered.
  ASSERT_TRUE(mask_.CalculationShown());
  // The status counts lines from one, so "Zeile 2" names the line at index 1.
  EXPECT_EQ(mask_.StatusPanels()->PanelText(0), "Fehler in Formel, Zeile 2");
  // The cursor is on the line, in its editor, with what was typed.
  EXPECT_EQ(mask_.LineList()->FocusedNode(), mask_.LineList()->Rows().Top(1));
  // (The window's focus: the box just closed may leave no window active.)
  auto* editor = qobject_cast<QLineEdit*>(mask_.focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "=3*(");
  // Nothing is written while the line is refused; the store still holds only the original line.
  EXPECT_EQ(StoredLines("01.02.03.04"), std::vector<std::string>{"=2*3"});

  // Corrected, the same keys save it.
  testing::TypeKeys(editor, "1)");
  // The presser is still alive and answers the second save question with Enter as well.
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(mask_.CalculationShown());
  EXPECT_EQ(StoredLines("01.02.03.04"), (std::vector<std::string>{"=2*3", "=3*(1)"}));
}

TEST_F(EntryTest, AQuestionWhoseNoKeepsTheWorkStillDefaultsToNo) {
  mask_.EstimateList()->SetFocusedNode(Row("01.02.03.04"));
  // The fixture's script answers Yes here. The check is about the default button, not the answer.
  mask_.DeleteSelected();
  EXPECT_EQ(messages_, std::vector<std::string>{"Position löschen?"});
  // Deleting uses No as its default, unlike the save questions, where Yes is the default.
  EXPECT_EQ(LastQuestionDefault(), QuestionDefault::kNo);
}

TEST_F(EntryTest, ThePageShowsTheBaseTextOfASuffixCodeAndSicOnce) {
  // The suffix code has its own archive text in addition to the text of its base code.
  PutText("01.02.03.04A", "Tiefe bis 2 m", 6000);
  PutPosition("01.02.03.04A", 3, {"=1"});
  // The safety entry is made for the base code only.
  massen_.SafetyAdd("01.02.03.04", 2.5);
  mask_.FillLists();
  mask_.OpenCalculation(false, "01.02.03.04A");
  // The page for the suffix code shows the base text first and the suffix's own text on the next
  // line.
  EXPECT_EQ(mask_.CalculationText()->toPlainText(), "Aushub mit Bagger\nTiefe bis 2 m");
  mask_.OpenCalculation(false, "01.02.03.04");
  EXPECT_EQ(mask_.CalculationText()->toPlainText(), "Aushub mit Bagger");
  // The safety label shows the entry once, as "SIC 1".
  EXPECT_EQ(mask_.findChild<QLabel*>("MassenIsSic")->text(), "SIC 1");
}

TEST_F(EntryTest, APositionSavedFromThePageIsColouredAndShownInTheDetails) {
  mask_.Action("Details")->setChecked(true);
  mask_.OpenCalculation(true, "01.02.03.05");
  ASSERT_TRUE(mask_.TypeLine(0, "=4"));
  ASSERT_TRUE(mask_.SaveCalculation());
  ASSERT_NE(Row("01.02.03.05"), nullptr);
  // A position saved from the page gets the same colours as the existing position from the same
  // archive.
  EXPECT_EQ(Row("01.02.03.05")->Colors(kColCode), Row("01.02.03.04")->Colors(kColCode));
  EXPECT_EQ(Row("01.02.03.05")->Colors(kColText), Row("01.02.03.04")->Colors(kColText));
  // The colours are not the default ones, so the two equality checks above cannot pass merely
  // because both rows are uncoloured.
  EXPECT_NE(Row("01.02.03.05")->Colors(kColCode), TCellColors{});

  // Saving the focused position again: the panel shows what was written.
  EXPECT_EQ(mask_.DetailTotalField()->text(), "2,08");  // 0,52 x 4
  // Reopening the same position and adding "=6" makes the quantity 4 + 6 = 10, so 0,52 x 10 =
  // 5,20.
  mask_.OpenCalculation(false, "01.02.03.05");
  ASSERT_TRUE(mask_.TypeLine(1, "=6"));
  ASSERT_TRUE(mask_.SaveCalculation());
  EXPECT_EQ(mask_.DetailTotalField()->text(), "5,20");
  EXPECT_EQ(mask_.DetailView()->Footer(), "10,00");

  // Reopened, the editor shows no position of its last showing.
  mask_.hide();
  // The editor is hidden and reopened on variant 0, which empties the details panel before the
  // lists are filled again.
  mask_.OpenVariant(0);
  EXPECT_EQ(mask_.DetailTotalField()->text(), "");
  EXPECT_EQ(mask_.DetailView()->List()->Rows().TopCount(), 0);
  mask_.FillLists();
  mask_.EstimateList()->SetFocusedNode(Row("01.02.03.04"));
  EXPECT_EQ(mask_.DetailTotalField()->text(), "15,00");
}

TEST_F(EntryTest, SucheOfferedForANewPositionPutsThePickedCodeIntoItsField) {
  std::vector<std::pair<TextKind, std::string>> asked;
  // The picker stub records what it was asked for and always answers with 01.02.03.05.
  mask_.SetCataloguePicker([&](TextKind kind, const std::string& current) {
    asked.push_back({kind, current});
    return std::string("01.02.03.05");
  });
  QAction* search = mask_.findChild<QMenu*>("MassenSuche")->menuAction();
  mask_.OpenCalculation(false, "01.02.03.04");
  // For an existing position the search menu is hidden. It is shown only for a new one.
  EXPECT_FALSE(search->isVisible());
  mask_.OpenCalculation(true, {});
  EXPECT_TRUE(search->isVisible());
  EXPECT_FALSE(mask_.Action("MassenSucheSonder")->isVisible()) << "no special positions";
  mask_.Action("MassenSucheStandard")->trigger();
  // The picker receives the standard kind and the code field's current text, which is empty for a
  // new position.
  EXPECT_EQ(asked, (std::vector<std::pair<TextKind, std::string>>{{TextKind::kStandard, ""}}));
  EXPECT_EQ(mask_.CodeField()->text(), "01.02.03.05");
  EXPECT_EQ(mask_.CalculationText()->toPlainText(), "Aushub von Hand");
  // The picked code brings its text and its price: 1000 lire becomes 0,52 in this euro project.
  EXPECT_EQ(mask_.PriceField()->text(), "0,52");
  ASSERT_TRUE(mask_.TypeLine(0, "=1"));
  ASSERT_TRUE(mask_.SaveCalculation());
  EXPECT_NE(Row("01.02.03.05"), nullptr);
}

TEST_F(EntryTest, TheCalculationViewShowsValuesAndCopiesTheLines) {
  const auto viewed = PositionCalculationView(massen_, "01.02.03.06", 0);
  ASSERT_TRUE(viewed.has_value());
  TCalculationView view;
  view.SetQuantityFooter(true);
  view.SetLines(*viewed);
  const TTreeRows& rows = view.List()->Rows();
  ASSERT_EQ(rows.TopCount(), 2);
  EXPECT_EQ(rows.Top(0)->Value(1), "2,00");
  // The failing line stays listed but gets no value, and the footer counts only the line that can
  // be evaluated.
  EXPECT_EQ(rows.Top(1)->Value(1), "") << "nothing beside a failing line";
  EXPECT_EQ(view.Footer(), "2,00");
  view.SelectAll();
  view.Copy();
  // The copy is a header row and an empty row, then each formula followed by a tab and an empty
  // quantity column.
  EXPECT_EQ(QApplication::clipboard()->text(), "Berechnungen\tMenge\n\n=2\t\n=1/0\t\n");
  EXPECT_FALSE(PositionCalculationView(massen_, "01.02.03.05", 0).has_value());
}

// "Berechnungen aus anderer Position anhängen" and "... übernehmen": the
// search on a copy of the estimate list, any variant, positions only; the
// picked lines after the shown ones (and an empty line) or in their place.
TEST_F(EntryTest, CalculationsOfAPickedPositionAreAppendedOrTakenOver) {
  mask_.OpenCalculation(false, "01.02.03.06");
  picked_ = {true, "01.02.03.04", 0};
  // Appends: the first argument chooses appending here and replacing further down.
  ASSERT_TRUE(mask_.TakeOverCalculation(true, false));
  ASSERT_EQ(searched_.size(), 1u);
  // The search is handed the estimate list's own rows to copy, limited to positions, with any
  // variant selectable and 0 offered.
  EXPECT_EQ(searched_[0].listToCopy, &mask_.EstimateList()->Rows());
  EXPECT_TRUE(searched_[0].positionsOnly);
  EXPECT_FALSE(searched_[0].variantFixed);
  EXPECT_EQ(searched_[0].variant, 0);
  EXPECT_EQ(mask_.LineList()->Rows().Top(3)->Value(0), "=2*3");
  // The appended line is evaluated on arrival: 2*3 = 6,00.
  EXPECT_EQ(mask_.LineList()->Rows().Top(3)->Value(1), "6,00");
  std::vector<std::string> lines;
  for (int i = 0; i < mask_.LineList()->Rows().TopCount(); ++i) {
    lines.push_back(mask_.LineList()->Rows().Top(i)->Value(0));
  }
  // The order is the shown lines, an empty separator line, the picked line, and a trailing empty
  // line.
  EXPECT_EQ(lines, (std::vector<std::string>{"=2", "=1/0", "", "=2*3", ""}));

  // Replacing drops every shown line, leaving the picked line and the trailing empty one.
  ASSERT_TRUE(mask_.TakeOverCalculation(false, false));
  lines.clear();
  for (int i = 0; i < mask_.LineList()->Rows().TopCount(); ++i) {
    lines.push_back(mask_.LineList()->Rows().Top(i)->Value(0));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"=2*3", ""}));

  picked_ = {};  // the search cancelled
  // An empty answer counts as a cancelled search. The call returns false and leaves the two lines
  // unchanged.
  EXPECT_FALSE(mask_.TakeOverCalculation(true, false));
  EXPECT_EQ(mask_.LineList()->Rows().TopCount(), 2);
}

}  // namespace
}  // namespace valmor::estimate
