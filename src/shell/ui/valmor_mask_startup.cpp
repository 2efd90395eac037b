// The main window's start-up steps and its working folders.
#include <QLocale>
#include <QShowEvent>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/files/local_paths.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "shell/disabled_reasons.h"
#include "shell/folder_dialog_rules.h"
#include "shell/settings.h"
#include "shell/ui/set_paths_mask.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {

void TValmorMask::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!startedUp_ && !event->spontaneous()) {
    // Start-up may show dialogs; it runs once the window is on the screen.
    QMetaObject::invokeMethod(this, &TValmorMask::RunStartUp, Qt::QueuedConnection);
  }
}

bool TValmorMask::FixConventionsAndFolders() {
  // 1. Numbers and dates are formatted by the program's own formatter
  //    (decimal comma, "." for thousands, "dd.mm.yyyy" / "dd/mm/yyyy"), so
  //    only the system's decimal separator is kept, for spreadsheet exports.
  state_.wordUnavailable = false;
  state_.systemDecimalSeparator = QLocale::system().decimalPoint().toStdString();

  // 2. Program folder and settings file.
  const std::string programFolder =
      files::WithTrailingSeparator(env_.programFolder.generic_string());
  state_.folders.programFolder = programFolder;
  const std::filesystem::path settingsFile = shell::SettingsFilePath(env_.programFolder);
  state_.folders.settingsFile = settingsFile.string();
  valmorIni_ = std::make_unique<ProfileFile>(settingsFile);
  valmorIni_->SetCreateFoldersOnWrite(true);  // the per-user folder may be new
  userSettings_ = std::make_unique<UserSettings>(env_.userSettingsFile);

  // 3. Fixed-folders mode.
  ui_ = shell::ReadUiSettings(userSettings_->Registry());
  state_.fixedFolders = ui_.fixedFolders;

  // 4. The user's documents folder, or the migration and first-run check.
  if (state_.fixedFolders) {
    state_.folders.userDocumentsFolder = files::WithTrailingSeparator(env_.documentsFolder);
    return true;
  }
  if (!shell::MigrateSettings(*valmorIni_, programFolder)) return true;
  Languages().uiLanguage = Language::German;
  Relabel();
  state_.folders.projectsFolder = " ";
  state_.folders.textsFolder = " ";
  state_.folders.modelsFolder = " ";
  if (RunFolderDialog()) return true;
  ShowWarning(this, UiPair(shell::ProgramEndsWarning()));
  EndProgram();
  return false;
}

void TValmorMask::RunStartUp() {
  if (startedUp_) return;
  startedUp_ = true;
  if (!FixConventionsAndFolders()) return;

  // 5. User-interface settings; the display currency starts as lire.
  ui_ = shell::ReadUiSettings(userSettings_->Registry());
  Languages() = shell::StartLanguageState(ui_);
  SetSuppressTrailingZeros(ui_.suppressTrailingZeros);
  Display().showEuro = false;
  ApplyLook();
  Item("GrosseSchrift")->setChecked(ui_.baseFontSize == 10);
  Item("noschermo1600")->setChecked(ui_.noWideScreenAdaptation);
  Relabel();

  // 6. The main window's slot in the field registry.
  if (!FieldRegistry::Instance().RegisterForm(this, status_)) {
    EndProgram();
    return;
  }

  // 7. Text archives are not created in fixed-folders mode.
  if (state_.fixedFolders) {
    DisableItemFor("newstnd", shell::FixedFoldersNewArchiveReason());
    DisableItemFor("newPS", shell::FixedFoldersNewArchiveReason());
  }

  // 8. The working folders.
  AdoptFolders();

  // 9. Status bar.
  status_->Clear();

  // 10. The database engine.
  if (engineInit_ && !engineInit_()) {
    EndProgram();
    return;
  }

  // 11. No project yet.
  ApplyNoProjectState();

  // 12. Folders that are missing send the user to the folder dialog.
  if (!shell::WorkingFoldersExist(state_.folders)) timerVerzeichnisse_->start();
}

void TValmorMask::AdoptFolders() {
  const std::string programFolder = state_.folders.programFolder;
  const std::string settingsFile = state_.folders.settingsFile;
  const std::string documents = state_.folders.userDocumentsFolder;
  if (state_.fixedFolders) {
    state_.folders = shell::ResolveFixedFolders(*valmorIni_, programFolder, documents,
                                                env_.homeFolder, env_.tempFolder);
    userSettings_->UseFixedFoldersFile(state_.folders.projectsFolder);
  } else {
    state_.folders =
        shell::ResolveFolders(*valmorIni_, programFolder, env_.homeFolder, env_.tempFolder);
  }
  state_.folders.settingsFile = settingsFile;
  state_.folders.userDocumentsFolder = documents;
  AdoptTextsFolder();
}

void TValmorMask::FolderCheckFires() {
  timerVerzeichnisse_->stop();
  ShowError(this, UiPair(shell::FoldersNotSetError()));
  Laufwerke1Click();
}

bool TValmorMask::RunFolderDialog() {
  if (folderDialog_) return folderDialog_(*this);
  TSetPathsMask::Context context{state_.folders, env_.homeFolder, env_.tempFolder, {}};
  TSetPathsMask dialog(std::move(context), *valmorIni_, this);
  return dialog.exec() == QDialog::Accepted;
}

void TValmorMask::Laufwerke1Click() {
  // In fixed-folders mode the new folders are taken over at the next start.
  if (RunFolderDialog() && !state_.fixedFolders) AdoptFolders();
}

}  // namespace valmor
