#include "estimate/ui/work_mask.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "work_mask_fixture.h"

namespace valmor::estimate {
namespace {

TEST_F(WorkMaskTest, ListShowsEveryPositionAndTheFooterTotal) {
  ASSERT_NE(Row("01.02.03.04"), nullptr);
  EXPECT_EQ(Row("01.02.03.04")->Value(kColQuantity), "6,00");
  // 2,50 x 6 = 15,00.
  EXPECT_EQ(Row("01.02.03.04")->Value(kColTotal), "15,00");
  // The faulty line hides neither the position nor its share of the sum.
  ASSERT_NE(Row("01.02.03.06"), nullptr);
  EXPECT_EQ(Row("01.02.03.06")->Value(kColQuantity), "2,00");
  EXPECT_EQ(mask_.FooterTotal(), "17,00");
}

TEST_F(WorkMaskTest, EditingLinesChangesQuantityRowAndFooter) {
  mask_.OpenCalculation(false, "01.02.03.04");
  ASSERT_TRUE(mask_.CalculationShown());
  EXPECT_EQ(mask_.LineFooter(), "6,00");
  EXPECT_EQ(mask_.PriceField()->text(), "2,50");

  EXPECT_TRUE(mask_.TypeLine(1, "=4"));
  // A "?" line shows its value, 100,00, but is not added, since the footer stays 6 + 4 = 10,00.
  EXPECT_TRUE(mask_.TypeLine(2, "?100"));
  EXPECT_TRUE(mask_.TypeLine(3, "Erdgeschoss"));
  // The refused line is not taken, so the footer below still shows only the accepted lines.
  EXPECT_FALSE(mask_.TypeLine(4, "=2*[01.02.03.04]")) << "a line may not refer to its own position";
  EXPECT_FALSE(mask_.TypeLine(4, "=2+"));
  EXPECT_EQ(mask_.LineList()->Rows().Top(2)->Value(1), "100,00");
  EXPECT_EQ(mask_.LineFooter(), "10,00");

  ASSERT_TRUE(mask_.SaveCalculation());
  EXPECT_FALSE(mask_.CalculationShown());
  EXPECT_DOUBLE_EQ(StoredQuantity("01.02.03.04"), 10);
  EXPECT_EQ(Row("01.02.03.04")->Value(kColQuantity), "10,00");
  // Saved quantity 10 at 2,50 gives 25,00, and the footer becomes 25 + 2 = 27,00.
  EXPECT_EQ(Row("01.02.03.04")->Value(kColTotal), "25,00");
  EXPECT_EQ(mask_.FooterTotal(), "27,00");
}

TEST_F(WorkMaskTest, AFaultyLineIsShownAndStopsTheSaveOnly) {
  mask_.OpenCalculation(false, "01.02.03.06");
  // Opening a position with a faulty line warns once but still shows the page.
  EXPECT_EQ(messages_, std::vector<std::string>{
                           "Fehler in den Berechnungen: das Resultat wird nicht angegeben."});
  const TTreeRows& lines = mask_.LineList()->Rows();
  ASSERT_EQ(lines.TopCount(), 2);
  EXPECT_EQ(lines.Top(1)->Value(0), "=1/0") << "the faulty line stays visible";
  EXPECT_EQ(mask_.LineFooter(), "2,00");

  messages_.clear();
  EXPECT_FALSE(mask_.SaveCalculation());
  // The save is refused with a message and the page stays open.
  EXPECT_EQ(messages_, std::vector<std::string>{"Fehler in Formel"});
  EXPECT_TRUE(mask_.CalculationShown());
  // The stored lines are untouched by the refused save.
  EXPECT_EQ(massen_.Read("01.02.03.06", 0, 0, store::MassenRead::kAllLines)->lines,
            (std::vector<std::string>{"=2", "=1/0"}));
}

TEST_F(WorkMaskTest, AnUnreadablePriceKeepsTheOldOne) {
  mask_.OpenCalculation(false, "01.02.03.04");
  mask_.PriceField()->setText("2,5x");
  EXPECT_FALSE(mask_.SaveCalculation());
  EXPECT_EQ(mask_.StatusPanels()->PanelText(0), "Betrag nicht korrekt");
  // The unreadable price is refused, and the field shows the old 2,50 again.
  EXPECT_EQ(mask_.PriceField()->text(), "2,50");

  mask_.PriceField()->setText("3");
  ASSERT_TRUE(mask_.SaveCalculation());
  // At the new price of 3, quantity 6 gives a total of 18,00.
  EXPECT_EQ(Row("01.02.03.04")->Value(kColTotal), "18,00");
}

TEST_F(WorkMaskTest, InsertingFromTheCatalogueAndDeleting) {
  TTreeRows catalogue;
  // Builds a catalogue row the way the editor expects one: kind position and the code in storage
  // form.
  auto entry = [&](const std::string& code) {
    TTreeNode* row = catalogue.Add();
    row->SetKind(kKindPosition);
    row->SetHidden(kHiddenStorageCode, CodeToStorage(code));
    return row;
  };
  const TTreeNode* newOne = entry("01.02.03.05");
  mask_.InsertRows({newOne}, TextKind::kStandard);
  ASSERT_NE(Row("01.02.03.05"), nullptr);
  EXPECT_EQ(Row("01.02.03.05")->Value(kColPrice), "0,52") << "1.000 lire in a euro project";
  // An inserted position has no lines yet, so its quantity is 0,00.
  EXPECT_EQ(Row("01.02.03.05")->Value(kColQuantity), "0,00");
  EXPECT_TRUE(messages_.empty());

  mask_.InsertRows({newOne}, TextKind::kStandard);
  // The same code inserted again is refused with a message instead of being added twice.
  EXPECT_EQ(messages_, std::vector<std::string>{"Position schon vorhanden"});

  messages_.clear();
  TTreeList& list = *mask_.EstimateList();
  list.ClearSelection();
  for (const char* code : {"01.02.03.04", "01.02.03.05", "01.02.03.06"}) {
    list.SetSelected(Row(code), true);
  }
  answer_ = false;
  mask_.DeleteSelected();
  // With several rows selected, the question uses the plural form.
  EXPECT_EQ(messages_, std::vector<std::string>{"Positionen löschen?"});
  EXPECT_NE(Row("01.02.03.04"), nullptr) << "No keeps the positions";

  answer_ = true;
  mask_.DeleteSelected();
  // Deleting every position also removes the headings left without positions, and the footer drops
  // to 0,00.
  EXPECT_TRUE(list.Rows().IsEmpty()) << "headings without positions go too";
  EXPECT_FALSE(massen_.Exists("01.02.03.04", 0));
  EXPECT_EQ(mask_.FooterTotal(), "0,00");
}

TEST_F(WorkMaskTest, CopyingAndPastingLinesInCopyMode) {
  mask_.OpenCalculation(false, "01.02.03.04");
  mask_.SetCopyMode(true);
  mask_.LineList()->SetSelected(mask_.LineList()->Rows().Top(0), true);
  mask_.CopyLines();
  // The copy is a header row and an empty row, then the selected formula with an empty quantity
  // column.
  EXPECT_EQ(QApplication::clipboard()->text(), "Berechnungen\tMenge\n\n=2*3\t\n");

  // Pasted text has tab-separated columns: a text, two numbers and a factor that cannot be read.
  QApplication::clipboard()->setText("Wall\t2,5\t3\tx");
  mask_.LineList()->ClearSelection();
  mask_.PasteLines();
  // The unreadable factor is named in a message, and the line is still added.
  EXPECT_EQ(messages_, std::vector<std::string>{"Der Faktor \"x\" ist nicht korrekt"});
  const TTreeRows& lines = mask_.LineList()->Rows();
  ASSERT_EQ(lines.TopCount(), 2);
  // The readable numbers become one product line, "=2,5*3" = 7,50, so the footer is 6 + 7,50 =
  // 13,50.
  EXPECT_EQ(lines.Top(1)->Value(0), "=2,5*3");
  EXPECT_EQ(mask_.LineFooter(), "13,50");
}

TEST_F(WorkMaskTest, NewPositionWithACodeAlreadyPresentEditsThatPosition) {
  mask_.OpenCalculation(true, {});
  mask_.CodeField()->setText("01.02.03.04");
  mask_.SaveCalculation();
  // Saving a new position under a code that is already present does not save it. It switches the
  // page to that position.
  EXPECT_EQ(mask_.StatusPanels()->PanelText(0), "Kode schon vorhanden");
  EXPECT_TRUE(mask_.CalculationShown());
  EXPECT_TRUE(mask_.CodeField()->isReadOnly());
  // The page now shows the existing position, with its code read-only and its footer of 6,00.
  EXPECT_EQ(mask_.LineFooter(), "6,00");
}

// A code without a catalogue text is asked about once: not again while the
// question's window holds the focus, when the code is left again, or on
// saving.
TEST_F(WorkMaskTest, ACodeWithoutTextIsAskedAboutOnce) {
  testing::ShowActive(mask_);
  TEntryField* code = mask_.CodeField();
  SetMessageScript([&](MessageKind kind, const QString& text) {
    messages_.push_back(text.toStdString());
    // The question's window takes the focus from the code field, if it
    // still has it.
    if (code->hasFocus()) {
      // Clears the focus, as a modal box would, and lets the focus-change events run before
      // answering.
      code->clearFocus();
      QApplication::processEvents();
    }
    // Questions are answered Yes, so the code without a text is used.
    return kind == MessageKind::kQuestion;
  });
  const std::vector<std::string> once{"Kein Text mit diesem Kode. Trotzdem verwenden?"};
  // Saved straight from the code field.
  mask_.OpenCalculation(true, {});
  QApplication::processEvents();
  ASSERT_TRUE(code->hasFocus());
  code->setText("01.09.09.08");
  // Saving straight from the focused code field asks the question once.
  EXPECT_TRUE(mask_.SaveCalculation());
  EXPECT_EQ(messages_, once);
  EXPECT_TRUE(massen_.Exists("01.09.09.08", 0));
  // The code left for the lines, then saved.
  messages_.clear();
  mask_.OpenCalculation(true, {});
  QApplication::processEvents();
  ASSERT_TRUE(code->hasFocus());
  code->setText("01.09.09.09");
  mask_.LineList()->setFocus();
  QApplication::processEvents();
  // Leaving the code field asks once. Saving afterwards must not ask again.
  EXPECT_EQ(messages_, once);
  EXPECT_TRUE(mask_.SaveCalculation());
  EXPECT_EQ(messages_, once);
  EXPECT_TRUE(massen_.Exists("01.09.09.09", 0));
}

// A refused code keeps the focus, and its message stands over the field's
// hint.
TEST_F(WorkMaskTest, ARefusedCodeKeepsItsMessage) {
  testing::ShowActive(mask_);
  mask_.OpenCalculation(true, {});
  QApplication::processEvents();
  mask_.CodeField()->setText("XY");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Return is sent straight to the code field, as if typed there.
  QApplication::sendEvent(mask_.CodeField(), &enter);
  QApplication::processEvents();
  // Events are processed twice, so work queued while the first batch was handled also runs before
  // the checks.
  QApplication::processEvents();
  EXPECT_TRUE(mask_.CodeField()->hasFocus());
  // "XY" does not fit the code format, so the field keeps the focus and shows the refusal.
  EXPECT_EQ(mask_.StatusPanels()->PanelText(0), "Kode ist nicht korrekt");
}

TEST_F(WorkMaskTest, SteppingPastTheLastPositionSaysSo) {
  mask_.OpenCalculation(false, "01.02.03.06");
  messages_.clear();
  mask_.StepPosition(+1);
  EXPECT_EQ(messages_, std::vector<std::string>{"Ende der Liste"});
  mask_.StepPosition(-1);
  EXPECT_EQ(mask_.CodeField()->text(), "01.02.03.04");
}

}  // namespace
}  // namespace valmor::estimate
