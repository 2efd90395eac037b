// The list-page commands of the text archive editor: entries edited,
// inserted, deleted, renamed and copied; the other archive opened, viewed
// and copied from; the text language switched; the imports.
#include <QApplication>
#include <QMenu>

#include "foundation/active_code_structure.h"
#include "interchange/ui/list_export.h"
#include "interchange/ui/reference_import_mask.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/widgets/message_boxes.h"
#include "texts/archive_files.h"
#include "texts/catalogue_messages.h"
#include "texts/catalogue_tree.h"
#include "texts/ui/imp_fxt_mask.h"
#include "texts/ui/imp_text_mask.h"
#include "texts/ui/new_code_mask.h"
#include "texts/ui/sel_txt_mask.h"
#include "texts/ui/suche_t_mask.h"
#include "texts/ui/worktxt_mask.h"

namespace valmor {

using store::TextKind;

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// Returns true, with a beep, when the node is null or marked missing; callers stop on true.
bool TWorktxtMask::Refuse(TTreeNode* node) {
  if (node != nullptr && node->Kind() != kKindMissing) return false;
  QApplication::beep();
  return true;
}

void TWorktxtMask::EditFocused() {
  TTreeNode* node = lower_->FocusedNode();
  if (Refuse(node)) return;
  OpenRecord(false, false, node, edited_, texts::NodeCode(*node));
}

// Inserting needs no usable focus: the focused node, possibly null, is passed on with an empty
// code.
void TWorktxtMask::InsertRecord() { OpenRecord(false, true, lower_->FocusedNode(), edited_, ""); }

void TWorktxtMask::ViewUpper(TTreeNode* node) {
  // Viewing only works while another archive is open in the upper list.
  if (other_ == TextKind::kNone || Refuse(node)) return;
  OpenRecord(true, false, node, other_, texts::NodeCode(*node));
}

void TWorktxtMask::DeleteFocused() {
  TTreeNode* node = lower_->FocusedNode();
  if (Refuse(node)) return;
  // On a successful delete the row stays in the tree, marked missing under its code, so later
  // commands refuse it.
  if (editing_->Delete(texts::NodeCode(*node))) {
    texts::MarkNodeMissing(*node, texts::NodeCode(*node));
  }
}

std::string TWorktxtMask::AskNewCode(const std::string& current) {
  // A set askNewCode_ function replaces the new-code dialog.
  if (askNewCode_) return askNewCode_(current);
  TNewCodeMask dialog(*editing_, this);
  return dialog.AskNewCode(current);
}

void TWorktxtMask::RenameFocused() {
  TTreeNode* node = lower_->FocusedNode();
  if (Refuse(node) || !editing_->CheckMayChange()) return;
  const std::string code = texts::NodeCode(*node);
  const std::string newCode = AskNewCode(code);
  // An empty answer or a refused rename leaves the tree unchanged. Otherwise the old row is marked
  // missing and the row for the new code is shown.
  if (newCode.empty() || !editing_->Rename(code, newCode)) return;
  texts::MarkNodeMissing(*node, code);
  ShowNodeFor(CodeToStorage(newCode));
}

void TWorktxtMask::CopyFocused() {
  TTreeNode* node = lower_->FocusedNode();
  if (Refuse(node) || !editing_->CheckMayChange()) return;
  const std::string newCode = AskNewCode(texts::NodeCode(*node));
  // Unlike a rename, the source row stays usable; only the copy's row is shown.
  if (newCode.empty() || !editing_->CopyUnderCode(texts::NodeCode(*node), newCode)) return;
  ShowNodeFor(CodeToStorage(newCode));
}

void TWorktxtMask::LowerContextMenu(TTreeNode* node, const QPoint& pos) {
  const bool usable = node != nullptr && node->Kind() != kKindMissing;
  QMenu menu(this);
  auto add = [&](const char* german, const char* italian, bool enabled, auto slot) {
    QAction* action = menu.addAction(Q(UiText(german, italian)));
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  add("Position bearbeiten", "Modifcare voce", usable, &TWorktxtMask::EditFocused);
  add("Position einfügen", "Inserire voce", true, &TWorktxtMask::InsertRecord);
  add("Position löschen", "Cancellare voce", usable, &TWorktxtMask::DeleteFocused);
  // Renaming is offered only while the special-position archive is being edited.
  if (edited_ == TextKind::kSpecial) {
    add("Kode ändern", "Modifcare codice", usable, &TWorktxtMask::RenameFocused);
  }
  add("Kopie mit anderem Kode", "Copia con altro codice", usable, &TWorktxtMask::CopyFocused);
  // Printing is enabled only for a usable node, so the lambda's node is non-null whenever it can
  // run.
  add("Position drucken", "Stampare la voce", usable && context_.printCatalogue,
      [this, node] { PrintCatalogue(edited_, texts::NodeCode(*node)); });
  menu.exec(pos);
}

void TWorktxtMask::UpperContextMenu(TTreeNode* node, const QPoint& pos) {
  // With no other archive open or no usable row, no menu appears at all.
  if (other_ == TextKind::kNone || node == nullptr || node->Kind() == kKindMissing) return;
  QMenu menu(this);
  QAction* print = menu.addAction(Q(UiText("Position drucken", "Stampare la voce")));
  print->setEnabled(static_cast<bool>(context_.printCatalogue));
  connect(print, &QAction::triggered, this,
          [this, node] { PrintCatalogue(other_, texts::NodeCode(*node)); });
  menu.exec(pos);
}

void TWorktxtMask::PrintCatalogue(TextKind slot, const std::string& code) {
  if (!context_.printCatalogue || slot == TextKind::kNone) return;
  // The picker gets the list of the printed archive's side, so it copies that tree instead of
  // building its own.
  TTreeList* list = slot == edited_ ? lower_ : upper_;
  context_.printCatalogue(slot, code, [this, slot, list](const std::string& initial) {
    return picker_->PickCode(false, slot, initial, list);
  });
}

void TWorktxtMask::ExportArchive() {
  const std::filesystem::path folder =
      context_.projectFolder.empty() ? context_.textsFolder : context_.projectFolder;
  interchange::ExportArchiveForStr(this, *context_.texts, name_, edited_, folder);
}

void TWorktxtMask::OpenOtherArchive(TextKind kind) {
  std::filesystem::path table;
  QString caption;
  if (kind == TextKind::kProjectSecond) {
    // The project picker of the program around the editor.
    if (!chooseProject_) return;
    // The trailing separator is removed so filename() names the last folder. Example:
    // "projects/P1/" gives an empty filename, while "projects/P1" gives "P1".
    const std::filesystem::path folder = files::WithoutTrailingSeparator(chooseProject_());
    if (folder.empty()) return;
    table = files::ResolveExisting(folder / "text");
    caption = Q(UiText("Projekttexte ", "Testi progetto ") + folder.filename().string());
  } else {
    const bool standard = kind == TextKind::kStandardSecond;
    const std::filesystem::path folder = texts::ArchiveFolder(context_.textsFolder, kind);
    const std::string exclude =
        standard ? context_.projectStandardName : context_.projectSpecialName;
    // A set chooseArchive_ function replaces the chooser dialog, which lists the "*.cgp" files.
    const std::string name = chooseArchive_
                                 ? chooseArchive_(folder, exclude)
                                 : TSelTxtMask::ChooseArchive(this, folder, "*.cgp", exclude);
    if (name.empty()) return;
    table = folder / name;
    caption = Q((standard ? UiText("Standardtexte ", "Testi standard ")
                          : UiText("Sonderpositionen ", "Testi speciali ")) +
                name);
  }
  OpenOtherTable(kind, table, caption);
}

bool TWorktxtMask::OpenOtherTable(TextKind kind, const std::filesystem::path& table,
                                  const QString& tabCaption) {
  const std::string structure = context_.texts->Structure(edited_);
  // The upper list and other_ are reset before opening, so a failed open leaves no other archive
  // and its actions hidden.
  upper_->Rows().Clear();
  other_ = TextKind::kNone;
  if (texts::OpenOtherArchive(*context_.texts, kind, table, structure, ui_) !=
      texts::OtherArchiveOutcome::kOpened) {
    Action("CopyUpper")->setVisible(false);
    Action("GroupImport")->setVisible(false);
    Action("PrintOther")->setVisible(false);
    return false;
  }
  other_ = kind;
  tabs_->setTabText(0, tabCaption);
  LoadUpper();
  // The picker may hold a cached tree for this slot from a previous other archive, so its cache is
  // dropped.
  picker_->ResetCodePicker();
  Action("CopyUpper")->setVisible(true);
  Action("GroupImport")->setVisible(true);
  Action("PrintOther")->setVisible(true);
  return true;
}

void TWorktxtMask::CopyFromUpper(const std::vector<TTreeNode*>& nodes) {
  std::vector<std::string> codes;
  for (TTreeNode* node : nodes) {
    // Rows marked missing are skipped; with none left, nothing is copied.
    if (node->Kind() != kKindMissing) codes.push_back(texts::NodeCode(*node));
  }
  if (codes.empty()) return;
  const std::vector<std::string> written = editing_->CopyFrom(other_, codes);
  TTreeNode* last = nullptr;
  for (const std::string& code : written) {
    // The lazy standard-text tree shows the copies at its next load.
    if (edited_ != TextKind::kStandard) {
      last = texts::ShowTextInTree(lower_->Rows(), *context_.texts, edited_, code);
    } else if (TTreeNode* node = texts::FindNodeByCode(lower_->Rows(), code)) {
      last = node;
    }
  }
  // Focus moves to the last written code that has a row in the lower tree.
  if (last != nullptr) lower_->SetFocusedNode(last);
}

void TWorktxtMask::SwitchTextLanguage() {
  LanguageState& languages = Languages();
  // Toggles the shared text language before relabelling. The flag is set before LoadLists so the
  // reload can tell that it comes from a language switch.
  languages.textLanguage = OtherLanguage(languages.textLanguage);
  RelabelLanguageEntry();
  languageReload_ = true;
  LoadLists();
}

void TWorktxtMask::GroupImport() {
  // A group import needs an open other archive and an archive that may be changed; the lists are
  // reloaded only when the dialog reports a run.
  if (other_ == TextKind::kNone || !editing_->CheckMayChange()) return;
  TImpTextMask dialog(*editing_, *context_.texts, other_, *picker_, tabs_->tabText(0), this);
  if (dialog.Run()) LoadLists();
}

void TWorktxtMask::ImportReferencePrices(interchange::ReferenceMode mode) {
  // Reference prices go only into standard-text archives; the folder choice is the same as for
  // ExportArchive.
  if (edited_ != TextKind::kStandard || !editing_->CheckMayChange()) return;
  const std::filesystem::path folder =
      context_.projectFolder.empty() ? context_.textsFolder : context_.projectFolder;
  if (interchange::ImportReferencePricesDialog(this, mode, *context_.texts, folder)) LoadLists();
}

void TWorktxtMask::TaggedFileImport() {
  // The tagged-file import is likewise limited to standard texts and reloads the lists only after
  // a successful run.
  if (edited_ != TextKind::kStandard || !editing_->CheckMayChange()) return;
  TImpFxtMask dialog(*editing_, *context_.texts, this);
  if (dialog.Run()) LoadLists();
}

}  // namespace valmor
