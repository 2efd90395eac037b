// The maintenance windows: tabs filled after showing, captions in both
// languages, deletions and conversions with their questions answered by a
// script, the deleted flag the main window reads.
#include <gtest/gtest.h>

#include "foundation/bilingual.h"
#include "qt_test_app.h"
#include "tools/tool_fixture.h"
#include "tools/ui/del_msbu_mask.h"
#include "tools/ui/del_var_mask.h"
#include "tools/ui/to_euro_mask.h"

namespace valmor {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptedInteraction::Kind;

// The tab captions in order, so a whole tab row can be compared in one expectation.
std::vector<std::string> TabTexts(const QTabBar* tabs) {
  std::vector<std::string> texts;
  for (int i = 0; i < tabs->count(); ++i) texts.push_back(tabs->tabText(i).toStdString());
  return texts;
}

class ToolMasksTest : public tools::ToolTest {
 protected:
  void SetUp() override {
    // The Qt application must exist before any window is built.
    testing::TestApp();
    ToolTest::SetUp();
    // German is the default, so captions are German unless a test switches the language.
    Languages().uiLanguage = Language::German;
    project_ = folder_.MakeFolder("Schule");
  }
  void TearDown() override {
    // The language setting is global, so it is reset here; otherwise an Italian test would change
    // the captions of the tests after it.
    Languages().uiLanguage = Language::German;
    ToolTest::TearDown();
  }
  // Shows the window and lets its timer fill the tabs.
  static void ShowFilled(TDeletionMask& mask) {
    mask.show();
    // Showing starts a 200 ms fill timer, and until it fires the window has no tabs.
    ASSERT_TRUE(mask.FillTimer()->isActive());
    EXPECT_EQ(mask.FillTimer()->interval(), 200);
    EXPECT_EQ(mask.Tabs()->count(), 0);
    // Stopping the timer and firing its timeout directly fills the tabs synchronously without an
    // event loop. Because the timer is stopped, the tabs cannot be filled a second time later.
    mask.FillTimer()->stop();
    QMetaObject::invokeMethod(mask.FillTimer(), "timeout", Qt::DirectConnection);
  }

  fs::path project_;
};

TEST_F(ToolMasksTest, VariantWindowDeletesTheSelectedVariantAfterAYes) {
  MakePositions(project_, true, {1, 2, 3});
  // Three variants, so the tabs are "Ursprünglich" for variant 0 and then Variante 1 and 2.
  TDelVarMask mask({massen_, project_, 3});
  ShowFilled(mask);
  EXPECT_EQ(mask.windowTitle().toStdString(), "Löschen einer Variante");
  EXPECT_EQ(TabTexts(mask.Tabs()),
            (std::vector<std::string>{"Ursprünglich", "Variante 1", "Variante 2"}));
  EXPECT_EQ(mask.Item("Loschen1")->text().toStdString(), "Löschen");
  EXPECT_EQ(mask.Advice()->text().toStdString(), "Es ist ratsam, ein Sicherungskopie zu machen.");

  // Answering No leaves the window open, sets no flag and keeps the highest variant at 2.
  ScriptedInteraction no({false});
  mask.Ui().SetMessageTarget(&no);
  mask.Tabs()->setCurrentIndex(2);
  mask.Delete();
  EXPECT_TRUE(mask.isVisible()) << "No leaves the window open";
  EXPECT_FALSE(mask.Deleted());
  EXPECT_EQ(massen_.HighestVariant(0), 2);

  ScriptedInteraction yes({true});
  mask.Ui().SetMessageTarget(&yes);
  // Tab index 1 selects variant 1. After Yes the window closes, the flag is set and the highest
  // variant drops from 2 to 1.
  mask.Tabs()->setCurrentIndex(1);
  mask.Delete();
  EXPECT_EQ(yes.Texts(Kind::Question),
            std::vector<std::string>{"Bestätigen Sie das Löschen von Variante 1?"});
  EXPECT_EQ(yes.Texts(Kind::Information), std::vector<std::string>{"Löschung beendet."});
  EXPECT_TRUE(mask.Deleted());
  EXPECT_FALSE(mask.isVisible());
  EXPECT_EQ(massen_.HighestVariant(0), 1);
  // Shown again, the flag starts false.
  ShowFilled(mask);
  EXPECT_FALSE(mask.Deleted());
  mask.reject();
}

TEST_F(ToolMasksTest, StatementWindowNamesTheTablesAndSpeaksItalian) {
  // Three books, plus three lists each in the daywork and rental slots, all in the new layout.
  MakeBooks(project_, 3, 10, true);
  MakeLists(project_, store::kDayworkSlot, 3, 10, true);
  MakeLists(project_, store::kRentalSlot, 3, 10, true);
  Languages().uiLanguage = Language::Italian;
  TDelMsbuMask mask({stores_, project_});
  ShowFilled(mask);
  EXPECT_EQ(mask.windowTitle().toStdString(), "Cancellazione di un S.A.L.");
  EXPECT_EQ(TabTexts(mask.Tabs()), (std::vector<std::string>{"S.A.L. 1", "S.A.L. 2", "S.A.L. 3"}));
  EXPECT_EQ(mask.Item("Beenden1")->text().toStdString(), "&Fine");
  EXPECT_EQ(mask.Advice()->text().toStdString(), "Si consiglia di eseguire una copia di sicurezza.");
  ScriptedInteraction yes({true});
  mask.Ui().SetMessageTarget(&yes);
  // Tab index 1 is the second statement, hence "2o" in the question; the book count then drops
  // from 3 to 2.
  mask.Tabs()->setCurrentIndex(1);
  mask.Delete();
  EXPECT_EQ(yes.Texts(Kind::Question),
            std::vector<std::string>{"Conferma la cancellazione del 2o S.A.L.?"});
  EXPECT_EQ(yes.Texts(Kind::Information),
            std::vector<std::string>{"Cancellazione completata. IMPORTANTE: i documenti dei S.A.L. "
                                     "successivi devono essere riemessi!"});
  EXPECT_TRUE(mask.Deleted());
  EXPECT_EQ(msbu_.BookCount(), 2);
}

TEST_F(ToolMasksTest, EuroWindowShowsTheEntriesOfItsMode) {
  // The pickers return nothing, since only captions and visible items are checked here.
  TToEuroMask mask({stores_, folder_.Str() + "texts", [] { return std::string(); },
                    [](store::TextKind) { return std::string(); }});
  for (Language language : {Language::German, Language::Italian}) {
    Languages().uiLanguage = language;
    mask.SetMode(TToEuroMask::Mode::kProject);
    EXPECT_EQ(mask.windowTitle().toStdString(),
              PickText("Projekt in Euro umrechnen", "Convertire progetto in Euro", language));
    // Project mode shows Umrechnen1 and hides StndUmrechnen; catalogue mode shows the reverse.
    EXPECT_TRUE(mask.Item("Umrechnen1")->isVisible());
    EXPECT_FALSE(mask.Item("StndUmrechnen")->isVisible());
    mask.SetMode(TToEuroMask::Mode::kCatalogues);
    EXPECT_EQ(mask.windowTitle().toStdString(),
              PickText("Texte in Euro umrechnen", "Convertire prezzari in Euro", language));
    EXPECT_FALSE(mask.Item("Umrechnen1")->isVisible());
    EXPECT_EQ(mask.Item("StndUmrechnen")->text().toStdString(),
              PickText("Standardtexe umrechnen", "Convertire testi standard", language));
  }
}

TEST_F(ToolMasksTest, EuroWindowConvertsTheChosenProject) {
  // A project in lire with one position and one project text.
  MakePositions(project_, false, {1936270});
  MakeTexts(project_, false, 1936270);
  // Closed so that the conversion opens the files itself.
  CloseAll();
  int picked = 0;
  // The picker counts its calls and returns the project folder with a trailing slash; Save must
  // ask for it exactly once.
  TToEuroMask mask({stores_, folder_.Str() + "texts",
                    [&] {
                      ++picked;
                      return project_.string() + "/";
                    },
                    {}});
  ScriptedInteraction ui;
  mask.Ui().SetMessageTarget(&ui);
  mask.SetMode(TToEuroMask::Mode::kProject);
  mask.Save();  // F12
  EXPECT_EQ(picked, 1);
  // After the conversion, a copy named after the project with "_lire" appended sits beside the
  // project folder and holds massen.dbf.
  EXPECT_TRUE(fs::exists(folder_.Path() / "Schule_lire" / "massen.dbf"));
  ASSERT_EQ(ui.Texts(Kind::Information).size(), 1u);
  // Once the conversion ends, the message panel is cleared and the progress bar is back at 0.
  EXPECT_EQ(mask.Panels().MsgPanel()->text(), "");
  EXPECT_EQ(mask.Panels().Progress()->value(), 0);
}

}  // namespace
}  // namespace valmor
