/*
 * Tests where the per-user settings file lives and how fixed folders mode moves option sets into a
 * file in the projects folder while the registry stays per user.
 */
#include "platform/profile/user_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_folder.h"

namespace valmor {
namespace {

using valmor::testing::TempFolder;

TEST(UserSettings, LivesInTheConfigFolderAndCreatesIt) {
  TempFolder t;
  // The variable points the settings into the test folder and is removed at the end so later tests
  // see the usual environment.
  setenv("XDG_CONFIG_HOME", t.Path().c_str(), 1);
  EXPECT_EQ(UserSettingsPath(), t.Path() / "valmor32" / "valmor32.ini");
  UserSettings settings;
  EXPECT_EQ(settings.Registry().ReadString("interface", "dialog", "D"), "D");
  ASSERT_TRUE(settings.Registry().WriteString("interface", "dialog", "I"));
  // A fresh UserSettings reads the value back, so the write reached the file.
  EXPECT_EQ(UserSettings().Registry().ReadString("interface", "dialog"), "I");
  unsetenv("XDG_CONFIG_HOME");
}

TEST(UserSettings, FixedFoldersModeMovesOptionSetsToTheProjectsFolder) {
  TempFolder t;
  t.Write("proj/VALMOR32.INI", "[lastopen32]\r\n1=/p/alt\r\n");
  UserSettings settings(t.Path() / "user.ini");
  // Before fixed folders mode, Options and Registry are the same object.
  EXPECT_EQ(&settings.Options(), &settings.Registry());
  settings.UseFixedFoldersFile(t.Path() / "proj");
  // The value comes from VALMOR32.INI although the lookup uses the lower-case name.
  EXPECT_EQ(settings.Options().ReadString("lastopen32", "1"), "/p/alt");
  ASSERT_TRUE(settings.Options().WriteString("KostenSet", "x", "1"));
  // Options written in fixed folders mode go to the projects folder file, not to the registry
  // file.
  EXPECT_FALSE(settings.Registry().HasKey("KostenSet", "x"));
  EXPECT_EQ(FixedFoldersSettingsPath(t.Path() / "empty"), t.Path() / "empty" / "valmor32.ini");
}

}  // namespace
}  // namespace valmor
