/*
 * Tests the folder dialog rules. Stored working folders become dialog fields, and
 * ValidateAndSavePaths checks the four fields in a fixed order, writing each [path] key to the
 * profile as soon as its folder passes. A texts folder is prepared by creating its subfolders.
 * Each folder picker gets a start folder chosen from the field, the program folders, home and
 * temp.
 */
#include "shell/folder_dialog_rules.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

using valmor::testing::TempFolder;

TEST(FolderDialog, FieldsShowFoldersWithoutTrailingSeparator) {
  WorkingFolders folders;
  folders.projectsFolder = "/p/proj/";
  folders.textsFolder = "/p/txt/";
  folders.modelsFolder = "/p/models/";
  folders.outputDocument = "/p/work/valmor.rtf";
  // Trailing separators are dropped, and the work field shows the folder of the output document
  // rather than the document itself.
  EXPECT_EQ(InitialFolderFields(folders),
            (FolderDialogFields{"/p/proj", "/p/txt", "/p/work", "/p/models"}));
  // First run: blank folders show as empty fields.
  WorkingFolders blank;
  // A single blank counts as unset, so every field comes out empty.
  blank.projectsFolder = blank.textsFolder = blank.outputDocument = " ";
  EXPECT_EQ(InitialFolderFields(blank), FolderDialogFields{});
}

class SavePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts folder gets d and sp so that the good fields pass the texts check.
    for (const char* f : {"proj", "txt/d", "txt/sp", "models", "work"}) t.MakeFolder(f);
    // The order is projects, texts, work, models, matching the field order of FolderDialogFields.
    good = {t.Str() + "proj", t.Str() + "txt", t.Str() + "work", t.Str() + "models"};
  }
  TempFolder t;
  FolderDialogFields good;
};

// Each case spoils one field of otherwise valid fields. A blank projects or texts field is refused
// before any key is written. Otherwise the keys already written show the check order: projects,
// texts, models, work.
TEST_F(SavePaths, EachStepWritesItsKeyBeforeTheNextOneRuns) {
  struct Case {
    // A member pointer, so one loop can spoil whichever field a case names.
    std::string FolderDialogFields::*field;
    std::string value;
    const char* warningStart;
    std::vector<const char*> written;
  };
  const Case cases[] = {
      {&FolderDialogFields::projects, "  ", "Alle Verzeichnissen", {}},
      {&FolderDialogFields::texts, "", "Alle Verzeichnissen", {}},
      {&FolderDialogFields::projects, "/no/such", "Projekt Verzeichnis", {}},
      {&FolderDialogFields::texts, "/no/such", "Text Verzeichnis", {"projekt32"}},
      {&FolderDialogFields::models, "", "Verzeichnis der Vorlagen", {"projekt32", "text32"}},
      {&FolderDialogFields::work,
       "/no/such",
       "Arbeitsverzeichnis",
       {"projekt32", "text32", "model32"}},
  };
  for (const auto& c : cases) {
    // A fresh, empty profile per case keeps keys written in one case out of the next.
    auto ini = ProfileFile::FromText("");
    FolderDialogFields fields = good;
    fields.*c.field = c.value;
    const auto result = ValidateAndSavePaths(fields, ini, t.Str());
    EXPECT_FALSE(result.saved);
    // rfind at position 0 checks that the German warning starts with the expected text.
    EXPECT_EQ(result.warning.german.rfind(c.warningStart, 0), 0u) << result.warning.german;
    EXPECT_FALSE(result.warning.italian.empty());
    // Exactly the listed keys exist, with none beyond them.
    EXPECT_EQ(ini.Keys("path").size(), c.written.size()) << c.warningStart;
    for (const char* key : c.written) EXPECT_TRUE(ini.HasKey("path", key)) << key;
  }
}

TEST_F(SavePaths, AllFoldersPresentSavesAllFourKeys) {
  // A key already in [path] must survive the save untouched.
  auto ini = ProfileFile::FromText("[path]\r\nprogramm32=/opt\r\n");
  const auto result = ValidateAndSavePaths(good, ini, t.Str());
  EXPECT_TRUE(result.saved);
  EXPECT_EQ(ini.ReadString("path", "projekt32"), good.projects);
  EXPECT_EQ(ini.ReadString("path", "text32"), good.texts);
  EXPECT_EQ(ini.ReadString("path", "model32"), good.models);
  EXPECT_EQ(ini.ReadString("path", "temp32"), good.work);
  EXPECT_EQ(ini.ReadString("path", "programm32"), "/opt");
}

TEST_F(SavePaths, TextsFolderNeedsDAndSp) {
  t.MakeFolder("other");
  // nullopt means no subfolder failed to be created.
  ASSERT_EQ(PrepareTextsFolder(t.Str() + "other"), std::nullopt);  // creates "i" and "sp"
  EXPECT_TRUE(std::filesystem::is_directory(t.Path() / "other/i"));
  EXPECT_TRUE(std::filesystem::is_directory(t.Path() / "other/sp"));
  // Preparing does not create d, so validation keeps refusing the folder until the test makes d
  // itself.
  EXPECT_FALSE(std::filesystem::exists(t.Path() / "other/d"));
  auto ini = ProfileFile::FromText("");
  FolderDialogFields fields = good;
  fields.texts = t.Str() + "other";
  EXPECT_EQ(ValidateAndSavePaths(fields, ini, t.Str()).warning.italian,
            "Cartella dei prezzari non esiste. Impostare di nuovo!");
  t.MakeFolder("other/d");
  EXPECT_TRUE(ValidateAndSavePaths(fields, ini, t.Str()).saved);
}

TEST(FolderDialog, PreparingATextsFolderReportsTheSubfolderItCannotCreate) {
  TempFolder t;
  // A regular file at the sp path blocks creating that subfolder, so its full path comes back.
  t.Write("txt/sp", "a file where the folder should be");
  EXPECT_EQ(PrepareTextsFolder(t.Str() + "txt"), t.Str() + "txt/sp");
  EXPECT_EQ(CreateFolderError("/x/sp").german, "Fehler beim Anlegen des Verzeichnisses /x/sp");
}

TEST(FolderDialog, PickerStartFolders) {
  TempFolder t;
  t.MakeFolder("inst/valmor/bin");
  t.MakeFolder("inst/valmor/proj");
  t.MakeFolder("tmp");
  WorkingFolders folders;
  // The two program folders differ only in letter case.
  folders.programFolder = t.Str() + "inst/Valmor/Bin/";
  folders.programFilesFolder = t.Str() + "inst/valmor/bin/";
  const std::string home = t.Str();
  const std::string temp = t.Str() + "tmp/";
  auto start = [&](PickerKind kind, const std::string& field) {
    return PickerStartFolder(kind, field, folders, home, temp);
  };
  // A blank projects field starts in the proj folder next to the bin folder.
  EXPECT_EQ(start(PickerKind::Projects, " "), t.Str() + "inst/valmor/proj");
  EXPECT_EQ(start(PickerKind::Texts, ""), home);  // no valmor/txt beside the program
  EXPECT_EQ(start(PickerKind::Projects, "/no/such"), home);
  // The field matches an existing folder regardless of letter case, and the start is returned in
  // the folder's real spelling without a trailing separator.
  EXPECT_EQ(start(PickerKind::Projects, t.Str() + "TMP"), t.Str() + "tmp");
  // An empty work field starts in temp, while a missing work folder falls back to home.
  EXPECT_EQ(start(PickerKind::Work, ""), temp);
  EXPECT_EQ(start(PickerKind::Work, "/no/such"), home);
  // A models field naming a missing folder falls back to programFilesFolder instead of home.
  EXPECT_EQ(start(PickerKind::Models, "/no/such"), folders.programFilesFolder);
}

}  // namespace
}  // namespace valmor::shell
