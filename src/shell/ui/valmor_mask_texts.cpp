// The main window's Text menu: choosing, creating and editing catalogues of
// standard texts and special positions.
#include <filesystem>

#include "estimate/ui/revalue_mask.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/files/file_ops.h"
#include "reports/catalogue_files.h"
#include "reports/ui/catalogue_mask.h"
#include "reports/ui/word_print_mask.h"
#include "shell/store_project_stores.h"
#include "shell/store_set_estimate.h"
#include "shell/store_set_parts.h"
#include "shell/ui/sel_proj_mask.h"
#include "shell/ui/valmor_mask.h"
#include "store/text_db.h"
#include "texts/archive_files.h"
#include "texts/catalogue_messages.h"
#include "texts/ui/new_txt_mask.h"
#include "texts/ui/sel_txt_mask.h"
#include "texts/ui/worktxt_mask.h"

namespace valmor {

namespace fs = std::filesystem;
using store::TextKind;

namespace {

// This returns the text database held in the estimate stores.
store::TTextDB& Texts(shell::StoreSet& stores) { return shell::TextsOf(stores.Estimate()); }

}  // namespace

// AdoptFolders calls this after each folder change, so the text database follows the current texts
// folder and fixed-folders mode.
void TValmorMask::AdoptTextsFolder() {
  store::TTextDB& texts = Texts(*storeSet_);
  texts.SetTextsFolder(state_.folders.textsFolder);
  texts.SetFixedFolders(state_.fixedFolders);
}

void TValmorMask::StandardtexteClick() {
  const fs::path folder = texts::ArchiveFolder(state_.folders.textsFolder, TextKind::kStandard);
  const std::string name = TSelTxtMask::ChooseArchive(this, folder, "*.dbf", "");
  // An empty name means the choice was cancelled, and nothing is opened.
  if (!name.empty()) OpenAndEditArchive(false, name);
}

void TValmorMask::SonderpositionenClick() {
  const fs::path folder = texts::ArchiveFolder(state_.folders.textsFolder, TextKind::kSpecial);
  const std::string name = TSelTxtMask::ChooseArchive(this, folder, "*.dbf", "");
  if (!name.empty()) OpenAndEditArchive(true, name);
}

// special selects the special-positions kind, otherwise standard texts. An empty name from the
// dialog means nothing was created.
void TValmorMask::NewArchiveClick(bool special) {
  TNewTxtMask dialog(Texts(*storeSet_), state_.folders.textsFolder, this);
  const std::string name = dialog.NewArchive(special ? TextKind::kSpecial : TextKind::kStandard);
  if (!name.empty()) OpenAndEditArchive(special, name);
}

void TValmorMask::OpenAndEditArchive(bool special, const std::string& name) {
  store::TTextDB& texts = Texts(*storeSet_);
  const TextKind kind = special ? TextKind::kSpecial : TextKind::kStandard;
  const fs::path table = texts::ArchiveFolder(state_.folders.textsFolder, kind) / name;
  // The Italian table and the main table of this kind are closed before reopening, so no table of
  // the previous archive stays open.
  texts.Close(kind, store::TextTable::kItalian);
  texts.Close(kind);
  // An empty result means failure. Otherwise the first character is a flag and the rest is the key
  // format.
  std::string opened = texts.Open(table, kind);
  // For a standard archive whose result starts with 'O', the table of the same name under the "i"
  // subfolder must open too. If it does not, the main table is closed again and the whole open
  // counts as failed.
  if (!opened.empty() && opened[0] == 'O' && !special) {
    const fs::path italian =
        files::ResolveExisting(fs::path(state_.folders.textsFolder) / "i") / name;
    if (texts.Open(italian, kind, store::TextTable::kItalian).empty()) {
      texts.Close(kind);
      opened.clear();
    }
  }
  if (opened.empty()) {
    interaction_.ShowError(UiText(texts::OpenTextsFailedMessage()));
    return;
  }
  SetKeyFormat(opened.substr(1));
  record_.keyfmt = opened.substr(1);
  // The archive name is stored in the project record under the field for its kind. The other
  // kind's name is left untouched.
  if (special) {
    record_.sp = name;
  } else {
    record_.stndtext = name;
  }
  // The display currency follows the archive's.
  Display().showEuro = !texts.EuroOf(kind);
  ValutaClick();
  OpenTextEditor(special, name);
}

// The context is rebuilt on every call. The editor window is created only once, and after that it
// just receives the new context.
void TValmorMask::OpenTextEditor(bool special, const std::string& name) {
  TextEditorContext context;
  context.texts = &Texts(*storeSet_);
  context.textsFolder = state_.folders.textsFolder;
  context.programFolder = state_.folders.programFolder;
  context.projectsFolder = state_.folders.projectsFolder;
  context.editingForbidden = state_.fixedFolders;
  context.projectOpen = state_.projectOpen;
  if (state_.projectOpen) context.projectFolder = state_.projectFolder;
  context.projectStandardName = record_.stndtext;
  context.projectSpecialName = record_.sp;
  // The catalogue list of the edited or the other archive, with the open
  // project's title-page values and page layout.
  context.printCatalogue = [this](TextKind slot, const std::string& code,
                                  TextEditorContext::CodePicker pick) {
    store::TTextDB& texts = Texts(*storeSet_);
    TStTxtMask::Context print;
    print.texts = &texts;
    // With no project open, the folder is empty both here and in the print settings below.
    print.projectFolder = state_.projectOpen ? state_.projectFolder : std::string();
    print.programSettings = state_.folders.settingsFile;
    print.workingFile = state_.folders.outputDocument;
    print.titleLanguage = Languages().titleLanguage;
    print.print.userSettings = &userSettings_->Registry();
    print.print.projectFolder = print.projectFolder;
    TStTxtMask mask(std::move(print), worktxt_.get());
    // An empty code stays empty. Any other code is converted to its display form first.
    mask.Open(slot, CatalogueArchiveName(CatalogueKindOf(slot), texts.PathOf(slot)),
              code.empty() ? std::string() : CodeToDisplay(code), std::move(pick));
  };
  // The special positions' prices revalued in their own window.
  context.revalueSpecialPrices = [this] {
    shell::EstimateStores& stores = storeSet_->Estimate();
    QtInteraction ui(worktxt_.get());
    estimate::TListSource source{stores.massen, stores.texts, ui};
    estimate::TRevalueMask window(source, estimate::TRevalueKind::kSpecialPrices, 0,
                                  record_.projkode, worktxt_.get());
    window.SetPrinting({state_.folders.outputDocument,
                        [this](const std::filesystem::path& file, const std::string& name) {
                          TWordPrtMask::Context print;
                          print.userSettings = &userSettings_->Registry();
                          print.projectFolder = state_.projectFolder;
                          TWordPrtMask(std::move(print), worktxt_.get()).PrintDocument(file, name);
                        }});
    window.Load();
    window.exec();
    return window.Saved();
  };
  // The project chooser is set only when the editor is first created. Later calls replace the
  // context alone.
  if (worktxt_) {
    worktxt_->SetContext(context);
  } else {
    worktxt_ = std::make_unique<TWorktxtMask>(context, this);
    // "Projekttexte" of the other archives: the project picker, starting in
    // the projects folder.
    worktxt_->SetProjectChooser([this] {
      return TSelProjMask::Choose(worktxt_.get(), BrowserPlaces(), state_.folders.projectsFolder);
    });
  }
  worktxt_->ShowEditor(name, special ? TextKind::kSpecial : TextKind::kStandard);
}

}  // namespace valmor
