// TSucheMask: a position picked with the keyboard, the positions-only
// refusal, the calculation view of a right click, the variant tabs, and the
// window in both languages.
#include "estimate/ui/suche_mask.h"

#include <QAction>
#include <QTest>
#include <QTreeView>

#include "estimate/list_columns.h"
#include "estimate/position_list.h"
#include "estimate/ui/kode_mask.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/tree_list.h"
#include "qt_test_app.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/text_db.h"
#include "support/positions.h"
#include "support/temp_folder.h"

namespace valmor::estimate {
namespace {

namespace fs = std::filesystem;
using store::TextKind;

// Variant 0 holds 01.02.03.04 (=2*3) and 01.02.03.06, variant 1 holds
// 02.01.01.01.
class SucheMaskTest : public testing::QtFixture {
 protected:
  SucheMaskTest() {
    // The catalogue created below is given the same code format.
    SetKeyFormat("4M0SN2SN2SN2SN2");
    Display().showEuro = true;
    const fs::path catalogue = folder_.MakeFolder("d") / "cat";
    EXPECT_TRUE(texts_.Create(catalogue, true, TextKind::kStandard, "4M0SN2SN2SN2SN2", true));
    EXPECT_FALSE(texts_.Open(catalogue, TextKind::kStandard).empty());
    for (const char* code : {"01.00.00.00", "01.02.00.00", "01.02.03.00", "01.02.03.04",
                             "01.02.03.06", "02.00.00.00", "02.01.00.00", "02.01.01.00",
                             "02.01.01.01"}) {
      store::TText text;
      text.code = code;
      text.fullGerman = text.shortGerman = text.longGerman = std::string("Text ") + code;
      text.fullItalian = text.shortItalian = text.longItalian = std::string("Testo ") + code;
      text.unitGerman = text.unitItalian = "m3";
      text.euro = true;
      text.recordNumber = store::kFindOrAppend;
      EXPECT_TRUE(texts_.Write(TextKind::kStandard, text));
    }
    // The massen store is created and then opened for variant 0. The last position is written into
    // variant 1.
    EXPECT_TRUE(massen_.Create(folder_.Path() / "massen", true));
    EXPECT_TRUE(massen_.Open(folder_.Path(), 0, true));
    ::valmor::testing::WritePosition(massen_, "01.02.03.04", 2.5, {"=2*3"});
    ::valmor::testing::WritePosition(massen_, "01.02.03.06", 1, {"=2"});
    ::valmor::testing::WritePosition(massen_, "02.01.01.01", 4, {"=5"}, 1);
    // The viewer stores the lines in viewed_ instead of opening a window, so that right-click
    // tests can inspect them.
    mask_.SetCalculationViewer([this](const std::vector<TViewedLine>& lines) { viewed_ = lines; });
  }
  // The language is reset because SpeaksBothLanguages leaves the mask in Italian, and the setting
  // outlives the fixture.
  ~SucheMaskTest() override {
    mask_.hide();
    Languages().uiLanguage = Language::German;
  }

  TSearchRequest Request(int variant, bool positionsOnly = false) {
    TSearchRequest request;
    request.variant = variant;
    request.positionsOnly = positionsOnly;
    return request;
  }
  void Focus(const char* code) {
    mask_.List()->SetFocusedNode(FindNodeByCode(code, mask_.List()->Rows()));
  }
  // An empty string stands for "nothing focused", so a missing focus fails the comparison instead
  // of dereferencing a null row.
  std::string FocusedCode() const {
    const TTreeNode* row = mask_.List()->FocusedNode();
    return row == nullptr ? "" : row->Value(kColCode);
  }

  ::valmor::testing::TempFolder folder_;
  // Members are initialised in the order they are declared. Each store therefore gets references
  // to members that already exist: texts_ needs mainDb_ and ui_, massen_ needs texts_, and source_
  // needs both stores.
  store::TMainDB mainDb_;
  ScriptedInteraction ui_;
  store::TTextDB texts_{mainDb_, ui_};
  store::TMassenDB massen_{mainDb_, texts_, ui_};
  TListSource source_{massen_, texts_, ui_};
  int highestVariant_ = 1;
  // Slot 0 resolves to the project MUSTER with highestVariant_ read at call time. Every other slot
  // gets an empty TSearchSlot, for which Prepare fails, as the variant test shows with slot 1.
  TSucheMask mask_{[this](int slot) {
    return slot == 0 ? TSearchSlot{&source_, "MUSTER", highestVariant_} : TSearchSlot{};
  }};
  std::vector<TViewedLine> viewed_;
};

TEST_F(SucheMaskTest, PicksAPositionWithTheKeyboard) {
  TSearchRequest request = Request(0, true);
  request.initialCode = "01.02.03.04";
  ASSERT_TRUE(mask_.Prepare(request));
  testing::ShowActive(mask_);
  EXPECT_EQ(FocusedCode(), "01.02.03.04");

  QTest::keyClick(mask_.List()->View(), Qt::Key_Down);
  EXPECT_EQ(FocusedCode(), "01.02.03.06");
  QTest::keyClick(mask_.List()->View(), Qt::Key_F12);
  EXPECT_TRUE(mask_.Result().accepted);
  EXPECT_EQ(mask_.Result().code, "01.02.03.06");
  EXPECT_EQ(mask_.Result().variant, 0);
  EXPECT_FALSE(mask_.isVisible());

  // The list is kept, and the caller's code selected in it again; Enter
  // accepts as a double click does.
  ASSERT_TRUE(mask_.Prepare(request));
  EXPECT_EQ(mask_.Memory().Variant(), 0);
  testing::ShowActive(mask_);
  EXPECT_EQ(FocusedCode(), "01.02.03.04");
  QTest::keyClick(mask_.List()->View(), Qt::Key_Return);
  EXPECT_TRUE(mask_.Result().accepted);
  EXPECT_EQ(mask_.Result().code, "01.02.03.04");
}

TEST_F(SucheMaskTest, PositionsOnlyRefusesAHeadingRow) {
  ASSERT_TRUE(mask_.Prepare(Request(0, true)));
  testing::ShowActive(mask_);
  Focus("01.02.03");
  // The row found by its shortened code is a heading, not a position.
  ASSERT_EQ(mask_.List()->FocusedNode()->Kind(), kKindHeading);
  QTest::keyClick(mask_.List()->View(), Qt::Key_F12);
  EXPECT_FALSE(mask_.Result().accepted);
  // The refusal keeps the window open and explains the reason in the first status panel.
  EXPECT_TRUE(mask_.isVisible());
  EXPECT_EQ(mask_.StatusPanels()->PanelText(0).toStdString(), "Nur Positionen wählen");

  // Without the rule a heading is a choice like any other.
  ASSERT_TRUE(mask_.Prepare(Request(0)));
  Focus("01.02.03");
  mask_.Save();
  EXPECT_TRUE(mask_.Result().accepted);
  // The result takes the code as it appears in the row's code column.
  EXPECT_EQ(mask_.Result().code, mask_.List()->FocusedNode()->Value(kColCode));
}

TEST_F(SucheMaskTest, RightClickShowsThePositionsLinesOnly) {
  ASSERT_TRUE(mask_.Prepare(Request(0)));
  // A heading has no calculation, so nothing reaches the viewer.
  EXPECT_FALSE(mask_.ShowCalculation(FindNodeByCode("01.02", mask_.List()->Rows())));
  EXPECT_TRUE(viewed_.empty());
  ASSERT_TRUE(mask_.ShowCalculation(FindNodeByCode("01.02.03.04", mask_.List()->Rows())));
  ASSERT_EQ(viewed_.size(), 1u);
  EXPECT_EQ(viewed_[0].text, "=2*3");
  // The line's value is the result of 2*3, formatted with a decimal comma and two places.
  EXPECT_EQ(viewed_[0].value, "6,00");
}

TEST_F(SucheMaskTest, VariantTabsFollowTheRequestAndTheUser) {
  TSearchRequest fixed = Request(1);
  fixed.variantFixed = true;
  ASSERT_TRUE(mask_.Prepare(fixed));
  // A fixed variant disables the tabs. There are still two of them, variants 0 and 1, with variant
  // 1 current and its own position listed.
  EXPECT_FALSE(mask_.Variants()->isEnabled());
  EXPECT_EQ(mask_.Variants()->count(), 2);
  EXPECT_EQ(mask_.Variants()->currentIndex(), 1);
  EXPECT_NE(FindNodeByCode("02.01.01.01", mask_.List()->Rows()), nullptr);

  // A free search keeps that list; choosing the first tab shows variant 0,
  // and the next free search comes back to it.
  ASSERT_TRUE(mask_.Prepare(Request(1)));
  EXPECT_TRUE(mask_.Variants()->isEnabled());
  // The user's tab choice overrides the request. The list switches to variant 0, and the result
  // reports the variant that was shown.
  mask_.Variants()->setCurrentIndex(0);
  EXPECT_EQ(mask_.ShownVariant(), 0);
  EXPECT_NE(FindNodeByCode("01.02.03.04", mask_.List()->Rows()), nullptr);
  Focus("01.02.03.06");
  mask_.Save();
  EXPECT_EQ(mask_.Result().variant, 0);
  // The next free search asks for variant 1 again but stays on the variant the user chose.
  ASSERT_TRUE(mask_.Prepare(Request(1)));
  EXPECT_EQ(mask_.ShownVariant(), 0);
  EXPECT_EQ(mask_.Variants()->currentIndex(), 0);

  // "Aktualisieren" goes back to the requested variant; the reset of a
  // closed project empties the list.
  mask_.Refresh();
  EXPECT_EQ(mask_.ShownVariant(), 1);
  mask_.Reset();
  EXPECT_TRUE(mask_.List()->Rows().IsEmpty());
  EXPECT_FALSE(mask_.Memory().Variant().has_value());

  // No project in the source slot: nothing to show.
  TSearchRequest source = Request(0);
  source.slot = 1;
  EXPECT_FALSE(mask_.Prepare(source));
}

TEST_F(SucheMaskTest, SpeaksBothLanguages) {
  struct Case {
    Language language;
    const char* title;
    const char* firstTab;
    const char* accept;
    const char* footer;
    const char* positionsOnly;
  };
  // For each language the window is prepared anew, and the captions, the footer and the refusal
  // message are checked against that language's row of the table.
  for (const Case& c : {Case{Language::German, "Suche in Projekt MUSTER", "Ursprünglich",
                             "&Annehmen", "Gesamt: ", "Nur Positionen wählen"},
                        Case{Language::Italian, "Ricerca in progetto MUSTER", "Originale",
                             "&Accettare", "Totale: ", "Selezionare solo posizioni"}}) {
    Languages().uiLanguage = c.language;
    ASSERT_TRUE(mask_.Prepare(Request(0, true)));
    EXPECT_EQ(mask_.windowTitle().toStdString(), c.title);
    EXPECT_EQ(mask_.Variants()->tabText(0).toStdString(), c.firstTab);
    EXPECT_EQ(mask_.findChild<QAction*>("Annehmen")->text().toStdString(), c.accept);
    EXPECT_EQ(mask_.List()->FooterText(kColPrice).toStdString(), c.footer);
    // The total footer must equal the sum that the support helper computes over the same rows.
    EXPECT_EQ(mask_.List()->FooterText(kColTotal).toStdString(),
              FooterTotal(mask_.List()->Rows()));
    // 01.02 is a heading, and the request allowed only positions, so Save refuses it and shows the
    // language's message.
    Focus("01.02");
    mask_.Save();
    EXPECT_EQ(mask_.StatusPanels()->PanelText(0).toStdString(), c.positionsOnly);
  }
}

// The code dialog's "Massenbrechnung": a position of any variant into the
// field, checked as a typed code.
TEST_F(SucheMaskTest, TheCodeDialogPicksWithTheSearch) {
  TKodeMask dialog(source_, nullptr, false);
  std::vector<TSearchRequest> asked;
  dialog.AddPositionSearch([&](const TSearchRequest& request) {
    asked.push_back(request);
    return TPickedPosition{true, "02.01.01.01", 1};
  });
  dialog.Prepare("01020304", 0, false);
  auto* action = dialog.findChild<QAction*>("SucheVarianten");
  ASSERT_NE(action, nullptr);
  action->trigger();
  // The picked code goes into the field in its dotted form.
  EXPECT_EQ(dialog.Field()->text().toStdString(), "02.01.01.01");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].initialCode, "01.02.03.04");
  EXPECT_TRUE(asked[0].positionsOnly);
  testing::ShowActive(dialog);
  EXPECT_EQ(action->text().toStdString(), "Massenbrechnung");
  dialog.hide();
}

}  // namespace
}  // namespace valmor::estimate
