// The main window's list nodes open the daywork and rental list editor.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTabBar>

#include "accounting/regm_list.h"
#include "accounting/ui/work_regm_mask.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/widgets/tree_list.h"
#include "shell/sample_project.h"
#include "shell/ui/shell_ui_fixture.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {
namespace {

// Each test starts with the sample project created and its "beispiel" folder open; if either
// ASSERT in SetUp fails, the test body does not run.
class ValmorMaskListsTest : public testing::ShellUiFixture {
 protected:
  void SetUp() override {
    WriteConfiguredFolders();
    // A separate interaction absorbs any questions asked while the sample is created, so `ui`
    // holds only the answers a test scripts itself.
    ScriptedInteraction quiet;
    std::string error;
    ASSERT_TRUE(shell::CreateSampleProject(Folder("proj") + "/", Folder("txt") + "/", quiet, error))
        << error;
    window = ShowMainWindow(ui);
    ASSERT_TRUE(window->OpenProjectFolder(Folder("proj") + "/beispiel"));
  }
  accounting::TWorkRegmMask* Editor() {
    // Searched by object name; the result is null if dispatching opened no list editor.
    return window->findChild<accounting::TWorkRegmMask*>("WorkRegmMask");
  }

  ScriptedInteraction ui;
  std::unique_ptr<TValmorMask> window;
};

TEST_F(ValmorMaskListsTest, TheSampleDayworkListOpensWithItsEntries) {
  // The tab caption checked below shows which list and section this node code names.
  window->DispatchNode("R 001 001");
  accounting::TWorkRegmMask* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->findChild<QTabBar*>("TabRegm")->tabText(0), "Regieliste 1 (Bauabschnitt 1)");
  // The rows and footer are read only after this explicit fill.
  editor->FillList();
  const TTreeRows& rows = editor->EntryList()->Rows();
  ASSERT_EQ(rows.TopCount(), 2);
  EXPECT_EQ(rows.Top(0)->Value(accounting::kRegmColKey), "Facharbeiter");
  // The footer total uses a decimal comma and two places.
  EXPECT_EQ(editor->EntryList()->FooterText(accounting::kRegmColTotal), "787,00");
}

TEST_F(ValmorMaskListsTest, ANewRentalListOpensEmptyInTheEditor) {
  // Creating a new list asks a question first; this scripted yes lets the creation go ahead.
  ui.AddAnswer(true);
  window->DispatchNode("NO 001 000");
  accounting::TWorkRegmMask* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Context().kind, accounting::RegmKind::kRental);
  // A new list gets the number 1 when its section has no rental lists yet.
  EXPECT_EQ(editor->Context().list, 1);
  EXPECT_EQ(editor->findChild<QTabBar*>("TabRegm")->tabText(0), "Liste Mieten 1 (Bauabschnitt 1)");
  editor->FillList();
  EXPECT_EQ(editor->EntryList()->Rows().TopCount(), 0);
}

}  // namespace
}  // namespace valmor
