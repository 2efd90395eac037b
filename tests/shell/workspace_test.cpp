/*
 * Tests InitWorkspace, which takes the program folder, the home folder and the user's settings
 * file. It either finds the folders already configured in valmor.ini in the program folder and
 * changes nothing, or it creates the folder tree under home/valmor32, writes its paths into that
 * valmor.ini and puts a freshly written sample project first in the user's recent projects. The
 * result reports the outcome, the settings file, the sample project and an error text. A second
 * call after Created reports AlreadyConfigured, so the setup runs once per program folder.
 */
#include "shell/workspace.h"

#include <gtest/gtest.h>

#include "platform/profile/profile_file.h"
#include "shell/recent_projects.h"
#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

TEST(Workspace, ANewcomerGetsFoldersAndASettingsFileNamingThem) {
  TempFolder t;
  t.MakeFolder("prog");
  t.MakeFolder("home");
  // The user settings file does not exist here; creation does not need it.
  const auto result =
      InitWorkspace(t.Path() / "prog", t.Path() / "home", t.Path() / "cfg/valmor32.ini");
  ASSERT_EQ(result.outcome, WorkspaceInitResult::Outcome::Created) << result.error;
  EXPECT_EQ(result.settingsFile, t.Path() / "prog/valmor.ini");
  // The text folder gets its three language subfolders as well.
  for (const char* f : {"proj", "txt/d", "txt/i", "txt/sp", "models", "work"}) {
    EXPECT_TRUE(std::filesystem::is_directory(t.Path() / "home/valmor32" / f)) << f;
  }
  const ProfileFile ini(result.settingsFile);
  // Str() is expected to end in a separator, since the expected paths are built by plain
  // concatenation.
  EXPECT_EQ(ini.ReadString("path", "projekt32"), t.Str() + "home/valmor32/proj");
  EXPECT_EQ(ini.ReadString("path", "text32"), t.Str() + "home/valmor32/txt");
  EXPECT_EQ(ini.ReadString("path", "temp32"), t.Str() + "home/valmor32/work");
  EXPECT_EQ(ini.ReadString("path", "model32"), t.Str() + "home/valmor32/models");
  EXPECT_EQ(ini.ReadString("path", "programm32"), t.Str() + "prog");
}

// The sample project just written is the first recent project, ahead of
// what the list held; a workspace already configured leaves the list alone.
TEST(Workspace, TheSampleProjectIsTheFirstRecentProject) {
  TempFolder t;
  t.MakeFolder("prog");
  // The existing recent list holds one entry, so the sample must be put ahead of it, not over it.
  t.Write("cfg/valmor32.ini", "[lastopen32]\r\n1=/old/one\r\n");
  const auto result =
      InitWorkspace(t.Path() / "prog", t.Path() / "home", t.Path() / "cfg/valmor32.ini");
  ASSERT_EQ(result.outcome, WorkspaceInitResult::Outcome::Created) << result.error;
  ASSERT_FALSE(result.sampleProject.empty());
  const auto recent = [&] {
    return ReadRecentProjects(ProfileFile(t.Path() / "cfg/valmor32.ini"));
  };
  EXPECT_EQ(recent()[0], result.sampleProject);
  EXPECT_EQ(recent()[1], "/old/one");
  // A fresh user without any settings file gets one holding the sample.
  const auto fresh = t.Path() / "fresh";
  std::filesystem::create_directories(fresh / "prog");
  // None of the nested config folders exist yet, and the call makes them to write the new settings
  // file.
  const auto first =
      InitWorkspace(fresh / "prog", fresh / "home", fresh / "config/valmor32/valmor32.ini");
  ASSERT_EQ(first.outcome, WorkspaceInitResult::Outcome::Created) << first.error;
  EXPECT_EQ(ReadRecentProjects(ProfileFile(fresh / "config/valmor32/valmor32.ini"))[0],
            first.sampleProject);

  // The recent list is written back as it was, and prog/valmor.ini is now configured by the first
  // run. So the call leaves the list alone, and /old/one stays first.
  t.Write("cfg/valmor32.ini", "[lastopen32]\r\n1=/old/one\r\n");
  EXPECT_EQ(
      InitWorkspace(t.Path() / "prog", t.Path() / "home", t.Path() / "cfg/valmor32.ini").outcome,
      WorkspaceInitResult::Outcome::AlreadyConfigured);
  EXPECT_EQ(recent()[0], "/old/one");
}

TEST(Workspace, AConfiguredUserIsNeverOverridden) {
  // A projekt32 key under an uppercase section name counts as configured, and so does the older
  // projekt key.
  for (const char* configured :
       {"[PATH]\r\nprojekt32=/mine\r\n", "[path]\r\nprojekt=d:\\old\r\n"}) {
    TempFolder t;
    const auto file = t.Write("prog/valmor.ini", configured);
    const auto result =
        InitWorkspace(t.Path() / "prog", t.Path() / "home", t.Path() / "cfg/valmor32.ini");
    EXPECT_EQ(result.outcome, WorkspaceInitResult::Outcome::AlreadyConfigured);
    // The file keeps every byte, and no folder is made under home.
    EXPECT_EQ(ReadBytes(file), configured);
    EXPECT_FALSE(std::filesystem::exists(t.Path() / "home/valmor32"));
  }
}

TEST(Workspace, KeepsForeignKeysOfAnUnconfiguredFile) {
  TempFolder t;
  // A text32 key alone does not count as configured: the file is completed, and keys of other
  // sections survive.
  t.Write("prog/valmor.ini", "[path]\r\ntext32=/my/texts\r\n[other]\r\nx=1\r\n");
  const auto result =
      InitWorkspace(t.Path() / "prog", t.Path() / "home", t.Path() / "cfg/valmor32.ini");
  ASSERT_EQ(result.outcome, WorkspaceInitResult::Outcome::Created);
  const ProfileFile ini(result.settingsFile);
  EXPECT_EQ(ini.ReadString("other", "x"), "1");
  EXPECT_EQ(ini.ReadString("path", "projekt32"), t.Str() + "home/valmor32/proj");
  // A second run finds the folders configured and leaves everything alone.
  EXPECT_EQ(
      InitWorkspace(t.Path() / "prog", t.Path() / "home", t.Path() / "cfg/valmor32.ini").outcome,
      WorkspaceInitResult::Outcome::AlreadyConfigured);
}

}  // namespace
}  // namespace valmor::shell
