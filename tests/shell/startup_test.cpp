/*
 * Checks startup from an empty program folder, from a configured one, and in fixed-folders mode.
 * ReadStartupSettings reads the user settings and the program's settings file, migrating the
 * latter unless fixed folders are on. ResolveStartupFolders then builds the working folders, and
 * FoldersMissing tells whether any of them is absent.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

using valmor::testing::TempFolder;

class Startup : public ::testing::Test {
 protected:
  StartupEnvironment Env() const {
    // Program, home, temp and documents folders, each ending in a slash.
    return {t.Str() + "prog/", t.Str() + "home/", t.Str() + "tmp/", t.Str() + "docs/"};
  }
  TempFolder t;
};

TEST_F(Startup, FirstRunWithoutAnySettings) {
  t.MakeFolder("prog");
  ProfileFile ini(t.Path() / "prog/valmor.ini");
  UserSettings user(t.Path() / "user.ini");
  const auto settings = ReadStartupSettings(Env(), ini, user);
  EXPECT_TRUE(settings.firstRun);
  // With no user settings, dialogs are German.
  EXPECT_EQ(settings.ui.dialogLanguage, Language::German);
  // Migration wrote its defaults; the projects folder is left to the dialog.
  EXPECT_TRUE(ini.HasKey("path", "text32"));
  EXPECT_FALSE(ini.HasKey("path", "projekt32"));
  const auto folders = ResolveStartupFolders(Env(), ini, false, user);
  EXPECT_TRUE(FoldersMissing(folders));
}

TEST_F(Startup, ConfiguredFoldersAreFound) {
  for (const char* f : {"prog", "p", "txt", "m", "w"}) t.MakeFolder(f);
  const std::string ini = "[path]\r\nprojekt32=" + t.Str() + "p\r\ntext32=" + t.Str() +
                          "txt\r\nmodel32=" + t.Str() + "m\r\ntemp32=" + t.Str() + "w\r\n";
  t.Write("prog/valmor.ini", ini);
  ProfileFile file(t.Path() / "prog/valmor.ini");
  UserSettings user(t.Write("user.ini", "[interface]\r\ndialog=I\r\n"));
  const auto settings = ReadStartupSettings(Env(), file, user);
  EXPECT_FALSE(settings.firstRun);
  EXPECT_EQ(settings.ui.dialogLanguage, Language::Italian);
  const auto folders = ResolveStartupFolders(Env(), file, settings.ui.fixedFolders, user);
  EXPECT_FALSE(FoldersMissing(folders));
  EXPECT_EQ(folders.projectsFolder, t.Str() + "p/");
  EXPECT_EQ(folders.settingsFile, (t.Path() / "prog/valmor.ini").string());
  EXPECT_FALSE(user.UsesFixedFoldersFile());
}

TEST_F(Startup, FixedFoldersModeSkipsMigrationAndMovesOptionSets) {
  t.MakeFolder("prog");
  t.MakeFolder("docs");
  ProfileFile ini(t.Path() / "prog/valmor.ini");
  // fix=1 turns on fixed folders, which skips migration: no text32 is written and no first run is
  // reported.
  UserSettings user(t.Write("user.ini", "[interface]\r\nfix=1\r\n"));
  const auto settings = ReadStartupSettings(Env(), ini, user);
  EXPECT_TRUE(settings.ui.fixedFolders);
  EXPECT_FALSE(settings.firstRun);
  EXPECT_FALSE(ini.HasKey("path", "text32"));
  const auto folders = ResolveStartupFolders(Env(), ini, true, user);
  EXPECT_EQ(folders.projectsFolder, t.Str() + "docs/valmor32/proj/");
  // After resolving in fixed mode, the user settings report using the fixed-folders file, unlike
  // in the configured case.
  EXPECT_TRUE(user.UsesFixedFoldersFile());
}

}  // namespace
}  // namespace valmor::shell
