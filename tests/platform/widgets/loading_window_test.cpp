#include "platform/widgets/loading_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>

#include "platform/interaction/scripted_interaction.h"
#include "qt_test_app.h"

namespace valmor {
namespace {

TEST(LoadingWindowTest, APassOpensTheWindowWithTheHourglassAndItsEndClosesIt) {
  testing::TestApp();
  QWidget owner;
  owner.show();
  ScriptedInteraction target;
  LoadingInteraction loading(target, &owner);
  LoadingWindow* window = loading.Window();

  loading.ProgressStart("Laden der Daten", 0);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Laden der Daten");
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  loading.SetStatusText("Daten werden geladen ...");
  loading.SetStatusText("01.02.03.04");
  EXPECT_EQ(window->PanelText(), "Daten werden geladen ...");
  EXPECT_EQ(window->CodeText(), "01.02.03.04");
  // The user cannot close it while the pass runs.
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  // A pass inside the pass keeps it open.
  loading.ProgressStart("Laden der Daten", 0);
  loading.ProgressEnd();
  EXPECT_TRUE(window->isVisible());
  // Messages still reach the window's own interaction, the texts of the
  // pass do not.
  loading.ShowError("Fehler in der Kürzelangabe");
  loading.ProgressEnd();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(loading.Opened(), 1);
  EXPECT_EQ(target.Texts(ScriptedInteraction::Kind::Error),
            std::vector<std::string>{"Fehler in der Kürzelangabe"});
  EXPECT_TRUE(target.Texts(ScriptedInteraction::Kind::Status).empty());
  // Outside a pass the status text goes on as before.
  loading.SetStatusText("fertig");
  EXPECT_EQ(target.StatusText(), "fertig");
}

}  // namespace
}  // namespace valmor
