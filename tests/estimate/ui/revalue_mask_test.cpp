// The revaluation windows opened from the estimate editor's project.
#include "estimate/ui/revalue_mask.h"

#include <QMenuBar>

#include "estimate/revaluation.h"
#include "platform/widgets/tree_list.h"
#include "platform/widgets/translate_form.h"
#include "work_mask_fixture.h"

namespace valmor::estimate {
namespace {

class RevalueMaskTest : public WorkMaskTest {
 protected:
  // The row of a code in the window's list, or null when none shows it.
  TTreeNode* RowIn(TRevalueMask& window, const std::string& code) {
    return FindNodeByCode(code, window.List()->Rows());
  }
  // Answers yes to every question and records each message shown.
  ScriptedInteraction answers_{{true}};
  TListSource source_{massen_, texts_, storeUi_};
};

// 10 % on the stored price 2,50 gives 2,75 in the new column, while the store keeps 2,50 until
// Save writes 2,75, and the price column then shows it.
TEST_F(RevalueMaskTest, ComputedPricesAreSavedIntoTheVariant) {
  TRevalueMask window(source_, TRevalueKind::kVariantPrices, 0, "MUSTER");
  window.SetInteraction(answers_);
  ASSERT_TRUE(window.Load());
  window.PercentField()->setText("10");
  window.ZerosField()->setText("0");
  window.ComputeAll();
  EXPECT_EQ(RowIn(window, "01.02.03.04")->Value(kColRevalNew), "2,75");
  EXPECT_EQ(answers_.Texts(ScriptedInteraction::Kind::Information),
            std::vector<std::string>{"Berechnung ausgeführt"});
  EXPECT_DOUBLE_EQ(massen_.Read("01.02.03.04", 0)->price, 2.5);  // nothing written yet
  ASSERT_TRUE(window.Save());
  EXPECT_TRUE(window.Saved());
  EXPECT_DOUBLE_EQ(massen_.Read("01.02.03.04", 0)->price, 2.75);
  EXPECT_EQ(RowIn(window, "01.02.03.04")->Value(kColRevalPrice), "2,75");
}

// The selected heading is collapsed, so a question is asked; the yes stops the run,
// ComputeSelection returns false, and the new column keeps 2,50.
TEST_F(RevalueMaskTest, CollapsedSelectionAsksBeforeComputing) {
  TRevalueMask window(source_, TRevalueKind::kVariantPrices, 0, "MUSTER");
  window.SetInteraction(answers_);
  ASSERT_TRUE(window.Load());
  window.PercentField()->setText("10");
  TTreeNode* heading = window.List()->Rows().First();
  window.List()->CollapseAll();
  window.List()->SetSelected(heading, true);
  EXPECT_FALSE(window.ComputeSelection());  // "unterbrechen?" answered yes
  EXPECT_EQ(answers_.Texts(ScriptedInteraction::Kind::Question),
            std::vector<std::string>{"Wenigstens eine Zeile ist nicht geöffnet: unterbrechen?"});
  EXPECT_EQ(RowIn(window, "01.02.03.04")->Value(kColRevalNew), "2,50");
}

TEST_F(RevalueMaskTest, TypedQuantitiesAreSavedAfterTheQuestion) {
  TRevalueMask window(source_, TRevalueKind::kQuantities, 0, "MUSTER");
  window.SetInteraction(answers_);
  ASSERT_TRUE(window.Load());
  TTreeNode* row = RowIn(window, "01.02.03.04");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Value(kColQtyOld), "6,00");
  row->SetValue(kColQtyNew, ShownNewQuantity("12,5"));
  ASSERT_TRUE(window.Save());
  EXPECT_EQ(answers_.Texts(ScriptedInteraction::Kind::Question),
            std::vector<std::string>{DirectQuantitiesQuestion()});
  const auto position = massen_.Read("01.02.03.04", 0, 0, store::MassenRead::kAllLines);
  EXPECT_EQ(position->lines, std::vector<std::string>{"=12,50"});
  // The position whose text cannot be read whole keeps its lines.
  EXPECT_EQ(massen_.Read("01.02.03.06", 0, 0, store::MassenRead::kAllLines)->lines,
            (std::vector<std::string>{"=2", "=1/0"}));
}

// Window title and menu entries, joined with "|", are checked in German and Italian, and German is
// restored at the end.
TEST_F(RevalueMaskTest, MenusAndColumnsInBothLanguages) {
  for (Language language : {Language::German, Language::Italian}) {
    Languages().uiLanguage = language;
    TRevalueMask window(source_, TRevalueKind::kVariantPrices, 0, "MUSTER");
    const bool german = language == Language::German;
    EXPECT_EQ(window.windowTitle().toStdString(),
              german ? "Preiserevision: Ursprünglich" : "Revisione prezzi: Originale");
    QMenuBar* bar = window.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList entries;
    for (QAction* action : bar->actions()) entries << action->text();
    EXPECT_EQ(entries.join("|").toStdString(),
              german ? "&Beenden|&Speichern|Be&rechnen|Preise aus Preislisten lesen|&Alle "
                       "zeigen|&Liste drucken"
                     : "&Fine|&Salvare|&Calcolare|Rileggere prezzi da prezzarii|&Mostra "
                       "tutti|Stampare &lista");
  }
  Languages().uiLanguage = Language::German;
}

}  // namespace
}  // namespace valmor::estimate
