/*
 * Tests the working-folder dialog and the new-folder name dialog. The fixture builds a first-run
 * dialog: the program folder is set, the other three folders are blank, and the folder picker is a
 * lambda that records its start folder and returns `nextChoice`. Settings land in bin/valmor.ini,
 * whose [path] keys Key reads back with "-" for a missing key. Choose creates a folder, then picks
 * it through the dialog's own picker path.
 */
#include "shell/ui/set_paths_mask.h"

#include <gtest/gtest.h>

#include "shell/ui/crea_dir_mask.h"
#include "shell/ui/shell_ui_fixture.h"

namespace valmor {
namespace {

using shell::PickerKind;
using testing::ShellUiFixture;
namespace fs = std::filesystem;

class SetPathsMaskTest : public ShellUiFixture {
 protected:
  SetPathsMaskTest() : ini(root / "bin" / "valmor.ini") {
    fs::create_directories(root / "home");
    shell::WorkingFolders folders;
    folders.programFolder = (root / "bin").string() + "/";
    // A single space stands for an unset folder; the first-run test expects these fields to show
    // empty.
    folders.projectsFolder = " ";
    folders.textsFolder = " ";
    folders.modelsFolder = " ";
    dialog = std::make_unique<TSetPathsMask>(
        TSetPathsMask::Context{folders, (root / "home").string() + "/",
                               (root / "tmp").string() + "/",
                               [this](QWidget*, const QString& start) {
                                 starts.push_back(start);
                                 return nextChoice;
                               }},
        ini);
  }

  // Chooses `folder` (created first when `create`) with the field's picker.
  void Choose(PickerKind kind, const fs::path& folder, bool create = true) {
    if (create) fs::create_directories(folder);
    nextChoice = QString::fromStdString(folder.string());
    dialog->ChooseFolder(kind);
  }
  std::string Key(const char* key) { return ini.ReadString("path", key, "-"); }

  ProfileFile ini;
  std::unique_ptr<TSetPathsMask> dialog;
  std::vector<QString> starts;
  QString nextChoice;
};

TEST_F(SetPathsMaskTest, OpensWithTheProgramFolderAndEmptyFieldsOnAFirstRun) {
  EXPECT_EQ(dialog->ProgramField()->text().toStdString(), (root / "bin").string());
  for (auto kind : {PickerKind::Projects, PickerKind::Texts, PickerKind::Models}) {
    EXPECT_TRUE(dialog->Field(kind)->text().isEmpty());
    EXPECT_TRUE(dialog->Field(kind)->isReadOnly());
  }
}

// Each Save checks the folders in a fixed order and stops at the first failure with one warning;
// keys for folders already checked are written even when a later check fails, e.g. the third step
// writes projekt32 yet warns about the texts folder.
TEST_F(SetPathsMaskTest, SavingWarnsStepByStepAndKeepsTheKeysOfPassedSteps) {
  const fs::path ws = root / "ws";
  struct Step {
    std::function<void()> prepare;
    const char* warning;  // nullptr: saved
    const char* lastKeyWritten;
  };
  const Step steps[] = {
      {[] {}, "Alle Verzeichnissen einstellen!", nullptr},
      {[&] {
         Choose(PickerKind::Projects, ws / "proj");
         Choose(PickerKind::Texts, ws / "txt");
         // The projects folder is removed after being chosen, so the next Save fails its existence
         // check.
         fs::remove_all(ws / "proj");
       },
       "Projekt Verzeichnis existiert nicht. Nochmals einstellen!", nullptr},
      {[&] { fs::create_directories(ws / "proj"); },
       "Text Verzeichnis existiert nicht. Nochmals einstellen!", "projekt32"},
      {[&] { fs::create_directories(ws / "txt" / "d"); },
       "Verzeichnis der Vorlagen existiert nicht. Nochmals einstellen!", "text32"},
      {[&] { Choose(PickerKind::Models, ws / "models"); },
       "Arbeitsverzeichnis existiert nicht. Nochmals einstellen!", "model32"},
      {[&] { Choose(PickerKind::Work, ws / "work"); }, nullptr, "temp32"},
  };
  for (const Step& step : steps) {
    shown.clear();
    step.prepare();
    dialog->Save();
    if (step.warning) {
      ASSERT_EQ(Texts(MessageKind::kWarning), std::vector<QString>{step.warning});
      EXPECT_NE(dialog->result(), QDialog::Accepted);
    } else {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    if (step.lastKeyWritten) EXPECT_NE(Key(step.lastKeyWritten), "-") << step.lastKeyWritten;
  }
  // A fresh reader of the same file proves that temp32 was written to disk.
  ProfileFile reread(root / "bin" / "valmor.ini");
  EXPECT_EQ(reread.ReadString("path", "temp32"), (ws / "work").string());
}

// Choosing a texts folder creates its "i" and "sp" subfolders but not "d".
TEST_F(SetPathsMaskTest, ChoosingATextsFolderCreatesIAndSpButNotD) {
  Choose(PickerKind::Texts, root / "ws" / "txt");
  EXPECT_TRUE(fs::is_directory(root / "ws" / "txt" / "i"));
  EXPECT_TRUE(fs::is_directory(root / "ws" / "txt" / "sp"));
  EXPECT_FALSE(fs::exists(root / "ws" / "txt" / "d"));
  EXPECT_EQ(dialog->Field(PickerKind::Texts)->text().toStdString(), (root / "ws" / "txt").string());
}

TEST_F(SetPathsMaskTest, ATextsFolderWhoseSubfoldersCannotBeMadeLeavesTheFieldAndSaysSo) {
  const fs::path blocked = root / "ws" / "blocked";
  fs::create_directories(blocked);
  // A file named "i" blocks the subfolder, so creating it fails; the error appears in the
  // interface language, Italian here, and the field stays empty.
  Write(blocked / "i", "a file where the folder should go");
  Languages().uiLanguage = Language::Italian;
  Choose(PickerKind::Texts, blocked);
  ASSERT_EQ(Texts(MessageKind::kError).size(), 1u);
  EXPECT_TRUE(
      Texts(MessageKind::kError).front().startsWith("Errore nella creazione della cartella "));
  EXPECT_TRUE(dialog->Field(PickerKind::Texts)->text().isEmpty());
}

TEST_F(SetPathsMaskTest, CancellingThePickerChangesNothing) {
  nextChoice.clear();
  dialog->ChooseFolder(PickerKind::Projects);
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_TRUE(dialog->Field(PickerKind::Projects)->text().isEmpty());
}

// All folder fields are read-only, so reject has no typed changes to ask about.
TEST_F(SetPathsMaskTest, QuittingNeverAsksBecauseNothingCanBeTyped) {
  dialog->show();
  dialog->reject();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST(TCreaDir, AcceptsOnlyTheNameOfOneFolder) {
  testing::TestApp();
  // Names are trimmed before the check: blank names, "." and "..", and anything with a "/" are
  // refused, while spaces inside a name and non-ASCII letters are accepted.
  const std::pair<const char*, bool> cases[] = {
      {"  Neu  ", true}, {"", false},   {"   ", false}, {"../weg", false},
      {"a/b", false},    {"..", false}, {".", false},   {"Brücke 2", true},
  };
  for (const auto& [name, accepted] : cases) {
    TCreaDir dialog;
    dialog.NameField()->setText(QString::fromUtf8(name));
    dialog.Save();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, accepted) << name;
  }
}

}  // namespace
}  // namespace valmor
