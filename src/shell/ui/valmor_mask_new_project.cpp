// The main window's commands that create, choose and describe projects: the
// three "Neu" commands, "Öffnen", the general-data dialog, and the
// description dialog of the tree's "Beschreibung" nodes with the reopening
// of the archives it changed.
#include "foundation/bilingual.h"
#include "platform/files/local_paths.h"
#include "shell/description_editing.h"
#include "shell/description_file.h"
#include "shell/project_browser.h"
#include "shell/project_creation.h"
#include "shell/store_project_stores.h"
#include "shell/ui/beschr_fix_mask.h"
#include "shell/ui/beschr_mask.h"
#include "shell/ui/cre_proj_mask.h"
#include "shell/ui/sel_proj_mask.h"
#include "shell/ui/valmor_mask.h"
#include "shell/ui/vorb_mask.h"

namespace valmor {
namespace {

// Shown each time the linked-accounting picker yields no usable project.
const TextPair kProjectMustBeChosen{"Ein Projekt muss gewählt werden",
                                    "Un progetto deve essere selezionato"};

}  // namespace

// `home` gets a trailing separator so the concatenations form paths such as "<home>/Desktop/"
// whether or not `homeFolder` already ended in one.
TProjectBrowser::Places TValmorMask::BrowserPlaces() const {
  const std::string home = files::WithTrailingSeparator(env_.homeFolder);
  return {state_.folders.projectsFolder, home + "Desktop/", home + "Favorites/", env_.homeFolder};
}

// The dialog edits `record_` in place. Its result is returned, but DescriptionNodeChosen and
// CreateAndOpen ignore it. `archivesFixed` is passed straight to the dialog.
bool TValmorMask::EditDescription(bool archivesFixed) {
  TBeschrMask dialog(this);
  // Remarks belong to the project folder; the standard copies to the
  // projects folder.
  dialog.SetRemarkEditor([this](QWidget* parent, bool closingRemarks) {
    // An accounting without a project has an empty project folder, so its remarks go to the
    // accounting folder.
    const std::string folder =
        state_.projectFolder.empty() ? state_.accountingFolder : state_.projectFolder;
    TVorbMask remarks(folder, state_.folders.projectsFolder,
                      closingRemarks ? shell::RemarkGroup::Closing : shell::RemarkGroup::Preliminary,
                      parent);
    remarks.exec();
  });
  TBeschrMask::Context context{stores_.get(), state_.folders.textsFolder,
                               state_.folders.projectsFolder, state_.accountingFolder,
                               state_.projectFolder};
  return dialog.Edit(record_, std::move(context), archivesFixed);
}

// The change flags are cleared whether or not the reopening succeeded, so the next edit starts
// from false. The tree is rebuilt only when an archive changed, while the panel is always
// refreshed.
void TValmorMask::DescriptionNodeChosen() {
  EditDescription(false);
  if (!state_.projectOpen) return;
  const bool archivesChanged = record_.standardTextsChanged || record_.specialPositionsChanged;
  if (archivesChanged && !shell::ReopenChangedArchives(*session_)) {
    projectUi_.ShowError(UiText(shell::TextsOpeningFailedMessage()));
  }
  record_.standardTextsChanged = false;
  record_.specialPositionsChanged = false;
  // The panel shows the description; the tree names the archives.
  ApplyProjectOpenState();
  if (archivesChanged) RebuildTree();
}

void TValmorMask::CreateAndOpen(NewFolderKind kind) {
  // Any open project is closed before the creation dialog, so its editors and stores are released
  // first.
  if (state_.projectOpen) CloseProjectClick();
  shell::CreationChoice choice;
  const std::string created = TCreProjMask::Create(this, BrowserPlaces(), *stores_, projectUi_,
                                                   state_.fixedFolders, choice);
  // An empty result means the creation was cancelled, and nothing else is changed.
  if (created.empty()) return;
  // The trailing separator is dropped so the comparison with the picked project and the stored
  // folders use one form.
  const std::string folder = files::WithoutTrailingSeparator(created);
  const std::string& projects = state_.folders.projectsFolder;
  std::string projectFolder = folder;
  switch (kind) {
    case NewFolderKind::OwnAccounting:
      shell::WriteOwnAccountingLinks(folder, projects, choice);
      break;
    case NewFolderKind::AccountingOnly:
      shell::WriteAccountingWithoutProjectLinks(folder, projects, choice);
      break;
    case NewFolderKind::LinkedAccounting: {
      // The accounting belongs to a project: the picker is asked again
      // until one is chosen (the new accounting itself is no project).
      for (;;) {
        const std::string chosen =
            TSelProjMask::Choose(this, BrowserPlaces(), shell::ParentPath(created));
        const std::string candidate = files::WithoutTrailingSeparator(chosen);
        // A choice is rejected when it is empty (including a cancelled picker), when it is the new
        // accounting folder itself compared case-insensitively, or when it has no description. A
        // rejection shows the error and reopens the picker.
        if (!chosen.empty() && !files::EqualsIgnoreCase(candidate, folder) &&
            shell::HasDescription(candidate)) {
          projectFolder = candidate;
          break;
        }
        projectUi_.ShowError(UiText(kProjectMustBeChosen));
      }
      // If the link fails, the method returns before `state_` or `record_` change, so no project
      // is opened.
      if (!shell::LinkAccountingToProject(folder, projectFolder, projects, choice, *stores_,
                                          projectUi_)) {
        return;
      }
      break;
    }
  }
  // For own accounting and accounting-only, `projectFolder` is still the new folder itself.
  state_.projectFolder = projectFolder;
  state_.accountingFolder = folder;
  record_ = shell::NewFolderRecord(folder, projectFolder);
  // Only an own accounting takes the code structure chosen in the creation dialog.
  if (kind == NewFolderKind::OwnAccounting) record_.keyfmt = choice.structure;
  EditDescription(kind == NewFolderKind::LinkedAccounting);
  // The created path is opened as returned, with any trailing separator.
  OpenProjectFolder(created);
}

void TValmorMask::NeuProjClick() { CreateAndOpen(NewFolderKind::OwnAccounting); }
void TValmorMask::NeueAbrechnungClick() { CreateAndOpen(NewFolderKind::LinkedAccounting); }
void TValmorMask::AbrechnungOhneProjektClick() { CreateAndOpen(NewFolderKind::AccountingOnly); }

void TValmorMask::OffnenClick() {
  const std::string chosen =
      TSelProjMask::Choose(this, BrowserPlaces(), state_.folders.projectsFolder);
  // A cancelled picker returns an empty string and leaves the current project as it is.
  if (!chosen.empty()) OpenProjectFolder(chosen);
}

void TValmorMask::AllgemeineDatenClick() {
  TBeschrFixMask dialog(this);
  dialog.Edit(state_.folders.projectsFolder);
}

}  // namespace valmor
