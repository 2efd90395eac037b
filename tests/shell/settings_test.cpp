/*
 * Checks how the settings file is brought to its current keys and turned into working folders.
 * MigrateSettings fills the keys ending in 32 from older keys or defaults and reports a first run.
 * ResolveFolders and ResolveFixedFolders build a WorkingFolders from those keys and the program,
 * home and temp folders. WorkingFoldersExist checks the result, and SettingsFilePath chooses where
 * the file lives.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

using valmor::testing::TempFolder;

TEST(MigrateSettings, OlderKeysAndFirstRun) {
  struct Case {
    const char* ini;
    bool firstRun;
    const char* projekt32;
    const char* text32;
    const char* programm32;
  };
  // An old projekt value gains \valmor\proj (/valmor/proj for a slash path); old text and programm
  // values gain \valmor\txt and \valmor\bin. Otherwise text32 falls back to c:\valmor\txt and
  // programm32 to the program folder. A first run is reported when no projects key of either form
  // exists. Existing 32 keys win over old ones, and an empty projekt32 still counts as set.
  const Case cases[] = {
      {"[path]\r\nprojekt=d:\\data\r\n", false, "d:\\data\\valmor\\proj", "c:\\valmor\\txt",
       "/opt/valmor/"},
      {"[path]\r\nprojekt=d:\\p\r\ntext=e:\r\nprogramm=f:\\x\r\n", false, "d:\\p\\valmor\\proj",
       "e:\\valmor\\txt", "f:\\x\\valmor\\bin"},
      {"[path]\r\nprojekt=/srv/data\r\n", false, "/srv/data/valmor/proj", "c:\\valmor\\txt",
       "/opt/valmor/"},
      {"", true, "<none>", "c:\\valmor\\txt", "/opt/valmor/"},
      {"[path]\r\ntext32=/t\r\n", true, "<none>", "/t", "/opt/valmor/"},
      {"[path]\r\nprojekt32=/p\r\ntext32=/t\r\nprogramm32=/b\r\nprojekt=x\r\n", false, "/p", "/t",
       "/b"},
      {"[path]\r\nprojekt32=\r\n", false, "", "c:\\valmor\\txt", "/opt/valmor/"},
  };
  for (const auto& c : cases) {
    auto ini = ProfileFile::FromText(c.ini);
    EXPECT_EQ(MigrateSettings(ini, "/opt/valmor/"), c.firstRun) << c.ini;
    EXPECT_EQ(ini.ReadString("path", "projekt32", "<none>"), c.projekt32) << c.ini;
    EXPECT_EQ(ini.ReadString("path", "text32"), c.text32) << c.ini;
    EXPECT_EQ(ini.ReadString("path", "programm32"), c.programm32) << c.ini;
  }
}

TEST(ResolveFolders, DefaultsAndTrailingSeparators) {
  TempFolder t;
  t.MakeFolder("Proj");
  const std::string home = t.Str();
  const auto folders =
      ResolveFolders(ProfileFile::FromText("[path]\r\nprojekt32=c:\\proj\r\ntext32=/srv/txt/\r\n"),
                     "/opt/v/", home, "/tmp/");
  EXPECT_EQ(folders.programFolder, "/opt/v/");
  EXPECT_EQ(folders.programFilesFolder, "/opt/v/");
  EXPECT_EQ(folders.projectsFolder, home + "Proj/");  // found in the case it has on disk
  EXPECT_EQ(folders.textsFolder, "/srv/txt/");
  EXPECT_EQ(folders.modelsFolder, "/opt/v/");
  // The output document is valmor.rtf in the temp folder.
  EXPECT_EQ(folders.outputDocument, "/tmp/valmor.rtf");

  const auto empty = ResolveFolders(ProfileFile::FromText(""), "/opt/v/", home, "/tmp/");
  EXPECT_EQ(empty.projectsFolder, home);  // "c:\" is the home folder
  EXPECT_EQ(empty.textsFolder, home);

  const auto custom = ResolveFolders(
      ProfileFile::FromText("[path]\r\nprogramm32=/b\r\nmodel32=/m\r\ntemp32=/w\r\nprojekt32=\r\n"),
      "/opt/v/", home, "/tmp/");
  // programm32 moves the program files folder, and model32 and temp32 move the models folder and
  // the output document.
  EXPECT_EQ(custom.programFilesFolder, "/b/");
  EXPECT_EQ(custom.modelsFolder, "/m/");
  EXPECT_EQ(custom.outputDocument, "/w/valmor.rtf");
  EXPECT_EQ(custom.projectsFolder, "");  // an empty key is no folder, not the root
  EXPECT_FALSE(WorkingFoldersExist(custom));
}

TEST(ResolveFolders, FixedFoldersMode) {
  TempFolder t;
  t.MakeFolder("Documents/valmor32");
  const auto folders =
      ResolveFixedFolders(ProfileFile::FromText("[path]\r\nmodel32=/m\r\n"), "/opt/Estimator/Bin/",
                          t.Str() + "Documents", t.Str(), "/tmp/");
  // Projects go under documents/valmor32/proj, which is created when missing. Texts sit beside the
  // program folder, and the output document lands in documents/valmor32 rather than temp. model32
  // is still read from the file.
  EXPECT_EQ(folders.projectsFolder, t.Str() + "Documents/valmor32/proj/");
  EXPECT_TRUE(std::filesystem::is_directory(t.Path() / "Documents/valmor32/proj"));
  EXPECT_EQ(folders.textsFolder, "/opt/Estimator/txt/");
  EXPECT_EQ(folders.outputDocument, t.Str() + "Documents/valmor32/valmor.rtf");
  EXPECT_EQ(folders.modelsFolder, "/m/");
  EXPECT_EQ(folders.userDocumentsFolder, t.Str() + "Documents/");
}

TEST(TextsFolderForFixedMode, DropsAFinalBinFolder) {
  // A final Bin component, in any case, becomes txt in the path's own separator style; "cabin" is
  // not a whole component and stays.
  EXPECT_EQ(TextsFolderForFixedMode("C:\\Apps\\Estimator\\Bin\\"), "C:\\Apps\\Estimator\\txt\\");
  EXPECT_EQ(TextsFolderForFixedMode("/opt/valmor/BIN"), "/opt/valmor/txt/");
  EXPECT_EQ(TextsFolderForFixedMode("/opt/valmor/"), "/opt/valmor/txt/");
  EXPECT_EQ(TextsFolderForFixedMode("/opt/cabin/"), "/opt/cabin/txt/");
}

TEST(WorkingFoldersExist, NeedsAllFourFolders) {
  TempFolder t;
  for (const char* f : {"p", "t", "m", "w"}) t.MakeFolder(f);
  WorkingFolders folders;
  folders.projectsFolder = t.Str() + "p/";
  folders.textsFolder = t.Str() + "t/";
  folders.modelsFolder = t.Str() + "m/";
  folders.outputDocument = t.Str() + "w/valmor.rtf";
  EXPECT_TRUE(WorkingFoldersExist(folders));
  for (auto member : {&WorkingFolders::projectsFolder, &WorkingFolders::textsFolder,
                      &WorkingFolders::modelsFolder, &WorkingFolders::outputDocument}) {
    WorkingFolders broken = folders;
    // For the three folders this path does not exist; for the output document it is the folder
    // that is missing.
    broken.*member = t.Str() + "missing/valmor.rtf";
    EXPECT_FALSE(WorkingFoldersExist(broken));
  }
}

TEST(SettingsFilePath, ProgramFolderWhenWritableElsePerUser) {
  TempFolder t;
  // Points the per-user settings folder into the temporary folder.
  setenv("XDG_CONFIG_HOME", (t.Str() + "config").c_str(), 1);
  t.MakeFolder("prog");
  // Without a settings file in the program folder, new settings are the
  // user's; finding that out writes nothing there.
  EXPECT_EQ(SettingsFilePath(t.Path() / "prog"), t.Path() / "config/valmor32/valmor.ini");
  EXPECT_TRUE(std::filesystem::is_empty(t.Path() / "prog"));
  // A file still to be created goes to the program folder.
  EXPECT_EQ(SettingsFileToCreate(t.Path() / "prog"), t.Path() / "prog" / "valmor.ini");
  t.Write("prog/VALMOR.INI", "[path]\r\nprojekt32=/p\r\n");
  // An existing file is found whatever its case and is used under its own name.
  EXPECT_EQ(SettingsFilePath(t.Path() / "prog"), t.Path() / "prog" / "VALMOR.INI");
  EXPECT_EQ(SettingsFileToCreate(t.Path() / "prog"), t.Path() / "prog" / "VALMOR.INI");

  // A program folder that does not exist (or cannot be written) sends the
  // settings to the per-user folder.
  EXPECT_EQ(SettingsFilePath(t.Path() / "missing"), t.Path() / "config/valmor32/valmor.ini");
  // Permission bits do not stop root, so the read-only case runs for other users alone.
  if (geteuid() != 0) {
    std::filesystem::permissions(t.Path() / "prog", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const auto path = SettingsFilePath(t.Path() / "prog");
    EXPECT_EQ(path, t.Path() / "config/valmor32/valmor.ini");
    EXPECT_EQ(ProfileFile(path).ReadString("path", "projekt32"), "/p");  // copied over
    // Restored so the temporary folder can be deleted.
    std::filesystem::permissions(t.Path() / "prog", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
  // Cleared so later tests see the usual per-user location.
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace valmor::shell
