// The estimate editor's commands beyond the calculation page: codes, the
// numbered lists, the text page, the menu and the word search.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "estimate/ui/kode_mask.h"
#include "texts/ui/suche_text_mask.h"
#include "work_mask_fixture.h"

namespace valmor::estimate {
namespace {

TEST_F(WorkMaskTest, ChangingAndCopyingAPositionsCode) {
  std::vector<std::string> asked;
  std::string answer = "01020305";
  // The asker replaces the code dialog. It records the current code it is shown and returns
  // whatever answer holds at that moment.
  mask_.SetCodeAsker([&](const std::string& current) {
    asked.push_back(current);
    return answer;
  });
  mask_.EstimateList()->SetFocusedNode(Row("01.02.03.04"));
  mask_.ChangeCodeOfFocused();
  // The current code reaches the asker as bare digits, without dots.
  EXPECT_EQ(asked, std::vector<std::string>{"01020304"});
  ASSERT_NE(Row("01.02.03.05"), nullptr);
  EXPECT_EQ(Row("01.02.03.04"), nullptr);
  EXPECT_EQ(mask_.EstimateList()->FocusedNode(), Row("01.02.03.05"));
  // 15,00 is the quantity 6,00 from "=2*3" times the price 2,50 the position keeps.
  EXPECT_EQ(Row("01.02.03.05")->Value(kColTotal), "15,00") << "lines and price go along";

  answer = "01020304";
  mask_.CopyFocusedWithCode();
  ASSERT_NE(Row("01.02.03.04"), nullptr);
  EXPECT_EQ(Row("01.02.03.04")->Value(kColQuantity), "6,00");
  EXPECT_EQ(Row("01.02.03.04")->Value(kColPrice), "2,58") << "5.000 lire of the catalogue";
  EXPECT_EQ(mask_.FooterTotal(), "32,48");

  // A heading has no code to change.
  asked.clear();
  // Top row 0 is a heading, so the asker is never called.
  mask_.EstimateList()->SetFocusedNode(mask_.EstimateList()->Rows().Top(0));
  mask_.ChangeCodeOfFocused();
  EXPECT_TRUE(asked.empty());
}

TEST_F(WorkMaskTest, TheCodeDialogChecksTheCode) {
  ScriptedInteraction ui;
  TListSource source{massen_, texts_, ui, 0, {}};
  TKodeMask dialog(source, nullptr, false);
  // The bare digits are shown in the field in their dotted form.
  dialog.Prepare("01020304", 0);
  EXPECT_EQ(dialog.Field()->text(), "01.02.03.04");
  const std::pair<const char*, const char*> refused[] = {
      {"01.02.03.04", "Kode schon vorhanden"},
      {"01.x", "Kode ist nicht korrekt"},
  };
  // Each refused code leaves the result empty and puts its reason into the first status panel.
  for (const auto& [typed, message] : refused) {
    dialog.Field()->setText(typed);
    dialog.Save();
    EXPECT_EQ(dialog.StatusPanels()->PanelText(0), message) << typed;
    EXPECT_EQ(dialog.Result(), "");
  }
  dialog.Field()->setText("01.02.03.09");
  dialog.Save();
  // An accepted code is returned as bare digits.
  EXPECT_EQ(dialog.Result(), "01020309");

  // Without the check for an existing position (the daywork editor's use).
  dialog.Prepare("", 0, false);
  dialog.Field()->setText("01.02.03.04");
  dialog.Save();
  EXPECT_EQ(dialog.Result(), "01020304");

  Languages().uiLanguage = Language::Italian;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Cambiare codice");
  dialog.hide();
}

// The rows are built by hand, carrying only the kind and the hidden storage code, as rows dragged
// from the catalogue would.
TEST_F(WorkMaskTest, NewPricesAreAddedRenumberedAndRepriced) {
  mask_.ShowTab(kTabStandard);
  TTreeRows catalogue;
  std::vector<TTreeNode*> rows;
  for (const char* code : {"01020304", "01020305"}) {
    TTreeNode* row = catalogue.Add();
    row->SetKind(kKindPosition);
    row->SetHidden(kHiddenStorageCode, code);
    rows.push_back(row);
  }
  mask_.AddToNewPrices(rows);
  TTreeList& list = *mask_.NewPricesList();
  ASSERT_EQ(list.Rows().TopCount(), 2);
  // The second entry gets the next number, 2, in column 0 and the catalogue price in euro in
  // column 4.
  EXPECT_EQ(list.Rows().Top(1)->Value(0), "2");
  EXPECT_EQ(list.Rows().Top(1)->Value(4), "0,52");
  // Adding a position that is already listed is refused with a message.
  mask_.AddToNewPrices({rows[0]});
  EXPECT_EQ(messages_,
            std::vector<std::string>{"Die Position ist schon in den Neuen Preisen vorhanden!"});

  TEditOutcome taken{"1"};
  // Column 0 holds the number, and a number used by another row is refused.
  mask_.NumberedCellEdited(&list, list.Rows().Top(1), 0, &taken);
  EXPECT_EQ(taken.verdict, TEditVerdict::Refuse) << "number 1 is taken";
  // The price is read with dots for thousands and a comma for decimals. It is shown again with two
  // places and stored as 1250.5 in the new prices.
  TEditOutcome price{"1.250,5"};
  mask_.NumberedCellEdited(&list, list.Rows().Top(1), 4, &price);
  EXPECT_EQ(price.verdict, TEditVerdict::Accept);
  EXPECT_EQ(price.text, "1.250,50");
  EXPECT_DOUBLE_EQ(msbu_.NewPrices().Find("01020305")->price, 1250.5);
  TEditOutcome unreadable{"viel"};
  mask_.NumberedCellEdited(&list, list.Rows().Top(1), 4, &unreadable);
  EXPECT_EQ(unreadable.verdict, TEditVerdict::Refuse);
}

TEST_F(WorkMaskTest, SafetyEntriesOfOtherVariantsOpenTheirText) {
  massen_.SafetyAdd("01020304", 2.5);
  massen_.SafetyAdd("01020305", 1);
  mask_.ShowTab(kTabSafety);
  TTreeList& list = *mask_.SafetyList();
  ASSERT_EQ(list.Rows().TopCount(), 2);
  EXPECT_EQ(list.FooterText(4), "15,00") << "the variant's safety costs";

  // This entry is not used by the current variant, so the calculation is refused with a message
  // and the calculation page stays closed.
  mask_.EditSafetyCalculation(list.Rows().Top(1));
  EXPECT_EQ(messages_,
            std::vector<std::string>{
                "Diese Sicherheitskosten werden in der laufenden Variante nicht verwendet."});
  EXPECT_FALSE(mask_.CalculationShown());

  messages_.clear();
  // Activating the unused entry first asks a question. The answer No keeps the text page closed,
  // and the answer Yes opens the text of 01.02.03.05.
  answer_ = false;
  mask_.ActivateSafetyRow(list.Rows().Top(1));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_FALSE(mask_.TextShown());
  answer_ = true;
  mask_.ActivateSafetyRow(list.Rows().Top(1));
  ASSERT_TRUE(mask_.TextShown());
  EXPECT_EQ(mask_.TextGerman()->toPlainText(), "Aushub von Hand");
  mask_.LeaveText();

  // A used entry opens the position's calculation.
  mask_.ActivateSafetyRow(list.Rows().Top(0));
  EXPECT_TRUE(mask_.CalculationShown());
}

TEST_F(WorkMaskTest, TheTextPageSavesIntoTheArchiveAndReturns) {
  // Headings open their text; a code no archive holds gives a beep only.
  EXPECT_FALSE(mask_.OpenText("07.00.00.00", TextKind::kNone));
  EXPECT_FALSE(mask_.TextShown());
  // With no archive given, the text is looked up in whichever archive holds it; here that is the
  // standard archive.
  ASSERT_TRUE(mask_.OpenText("01.02.03.04", TextKind::kNone));
  EXPECT_EQ(mask_.TextCodeField()->text(), "01.02.03.04");
  EXPECT_TRUE(mask_.TextCodeField()->isReadOnly());
  EXPECT_EQ(mask_.TextOrigin()->text(), "Standard-Text");
  EXPECT_EQ(mask_.TextPriceLire()->text(), "5.000");
  EXPECT_EQ(mask_.TextPriceEuro()->text(), "2,58");
  EXPECT_TRUE(mask_.TextPriceEuro()->isReadOnly()) << "the archive is in lire";

  // The archive stores the line break as CR LF, and the estimate row's text is updated to match.
  mask_.TextGerman()->setPlainText("Aushub mit Bagger\nbis 2 m Tiefe");
  ASSERT_TRUE(mask_.SaveText());
  EXPECT_EQ(texts_.Read("01.02.03.04", TextKind::kStandard)->fullGerman,
            "Aushub mit Bagger\r\nbis 2 m Tiefe");
  EXPECT_NE(Row("01.02.03.04")->Value(kColText).find("bis 2 m Tiefe"), std::string::npos);
  mask_.LeaveText();
  EXPECT_FALSE(mask_.TextShown()) << "nothing changed since saving: no question";
  EXPECT_TRUE(messages_.empty());

  // Changes left unsaved are asked about; No drops them.
  mask_.OpenText("01.02.03.04", TextKind::kStandard);
  mask_.TextGerman()->setPlainText("anders");
  answer_ = false;
  mask_.LeaveText();
  EXPECT_EQ(messages_, std::vector<std::string>{"Wollen Sie die Änderungen speichern JA / NEIN?"});
  EXPECT_EQ(texts_.Read("01.02.03.04", TextKind::kStandard)->fullGerman,
            "Aushub mit Bagger\r\nbis 2 m Tiefe");
}

TEST_F(WorkMaskTest, ANewTextNeedsAFreeCode) {
  // The third argument opens an empty text with an editable code field.
  ASSERT_TRUE(mask_.OpenText("", TextKind::kStandard, true));
  EXPECT_FALSE(mask_.TextCodeField()->isReadOnly());
  mask_.TextCodeField()->setText("01.02.03.04");
  // The code must be free, so an existing one is refused before anything is written.
  EXPECT_FALSE(mask_.SaveText());
  EXPECT_EQ(mask_.StatusPanels()->PanelText(0), "Kode schon vorhanden");
  mask_.TextCodeField()->setText("01.02.03.07");
  mask_.TextGerman()->setPlainText("Verfüllen");
  mask_.TextPriceLire()->setText("1.936,27");
  ASSERT_TRUE(mask_.SaveText());
  const auto text = texts_.Read("01.02.03.07", TextKind::kStandard);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->fullGerman, "Verfüllen");
  EXPECT_DOUBLE_EQ(text->price, 1936);
}

TEST_F(WorkMaskTest, MenuEntriesInBothLanguages) {
  mask_.show();
  for (const char* name :
       {"AlleZeigen", "AesteSchliessen", "DragDrop", "Details", "Zusammenfassung", "Vergleich",
        "DruckenAlle", "ListeExcel", "ImportExcel", "Textsuche", "SonderpositionenBearbeiten",
        "SpracheWechseln"}) {
    ASSERT_NE(mask_.Action(name), nullptr) << name;
  }
  // Both actions exist but stay disabled, for the reasons given in their messages.
  EXPECT_FALSE(mask_.Action("ImportExcel")->isEnabled()) << "comes with the spreadsheet import";
  EXPECT_FALSE(mask_.Action("SonderpositionenBearbeiten")->isEnabled())
      << "the project has no special positions";
  EXPECT_EQ(mask_.Action("Textsuche")->text(), "Text&suche");
  // In Qt "&&" shows a literal ampersand, while a single "&" marks the shortcut letter.
  EXPECT_EQ(mask_.Action("DragDrop")->text(), "&Drag && drop");
  mask_.hide();
  // The language is switched while the editor is hidden, and the captions are checked after the
  // next show.
  Languages().uiLanguage = Language::Italian;
  mask_.show();
  EXPECT_EQ(mask_.Action("Textsuche")->text(), "Ricerca &testo");
  EXPECT_EQ(mask_.Action("AesteSchliessen")->text(), "Chiudere rami");
  EXPECT_EQ(mask_.windowTitle(), "Editare progetto MUSTER");
  // No caption of any action still contains a "#".
  for (QAction* action : mask_.findChildren<QAction*>()) {
    EXPECT_FALSE(action->text().contains('#')) << action->objectName().toStdString();
  }
  mask_.hide();
}

TEST_F(WorkMaskTest, TheWordSearchClosesWithTheEditor) {
  mask_.show();
  // The word search is a separate window that is hidden along with the editor.
  mask_.ShowWordSearch();
  ASSERT_NE(mask_.WordSearch(), nullptr);
  EXPECT_TRUE(mask_.WordSearch()->isVisible());
  mask_.hide();
  EXPECT_FALSE(mask_.WordSearch()->isVisible());
}

TEST_F(WorkMaskTest, F12SavesThePageShown) {
  testing::ShowActive(mask_);
  mask_.OpenText("01.02.03.04", TextKind::kStandard);
  mask_.TextGerman()->setPlainText("Aushub maschinell");
  // F12 acts on the page shown. On the text page it saves the text and closes the page.
  QTest::keyClick(&mask_, Qt::Key_F12);
  EXPECT_EQ(texts_.Read("01.02.03.04", TextKind::kStandard)->fullGerman, "Aushub maschinell");
  EXPECT_FALSE(mask_.TextShown());

  mask_.OpenCalculation(false, "01.02.03.04");
  // A second line "=4" next to the stored "=2*3" gives the stored quantity 6 + 4 = 10.
  ASSERT_TRUE(mask_.TypeLine(1, "=4"));
  QTest::keyClick(&mask_, Qt::Key_F12);
  EXPECT_FALSE(mask_.CalculationShown());
  EXPECT_DOUBLE_EQ(StoredQuantity("01.02.03.04"), 10);
  mask_.hide();
}

}  // namespace
}  // namespace valmor::estimate
