// The estimate editor's commands that give entries another code: a
// position of the variant ("Kode ändern", "Kopie mit anderem Kode" on the
// estimate list) and a catalogue entry (the same commands on the catalogue
// lists).
#include "estimate/list_columns.h"
#include "estimate/position_list.h"
#include "estimate/position_recoding.h"
#include "estimate/ui/kode_mask.h"
#include "estimate/ui/work_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "texts/catalogue_editing.h"
#include "texts/ui/new_code_mask.h"

namespace valmor::estimate {

// The injected askCode_ replaces the dialog when set. An empty answer means the user cancelled.
std::string TWorkMask::AskCode(const std::string& currentCode) {
  if (askCode_) return askCode_(currentCode);
  TKodeMask dialog(source_, picker_.get(), context_.specialPositions, this);
  return dialog.AskCode(currentCode, variant_);
}

void TWorkMask::ChangeCodeOfFocused() {
  TTreeNode* node = listMassen_->FocusedNode();
  // Only position rows can get another code; any other row, or none, just beeps.
  if (node == nullptr || node->Kind() != kKindPosition) return interaction_.Beep();
  const std::string oldCode = node->Hidden(kHiddenStorageCode);
  const std::string newCode = AskCode(oldCode);
  if (newCode.empty()) return;
  // A null row means the code was not changed, so nothing is refreshed.
  TTreeNode* row = ChangePositionCode(oldCode, newCode, variant_, source_, listMassen_->Rows());
  if (row == nullptr) return;
  // The safety or new-price entry of the old code may go with the position.
  const auto followed = NumberedLists().FollowCode(oldCode, newCode);
  // Only tabs already loaded are filled again; the others are left as they are.
  for (TNumberedKind kind : followed) {
    if (kind == TNumberedKind::kSafety && loaded_[kTabSafety]) FillSafetyList();
    if (kind == TNumberedKind::kNewPrices && loaded_[kTabNewPrices]) FillNewPricesList();
  }
  if (!followed.empty()) {
    // The row's annotation ("SIC n", "NP n") follows the entry.
    if (TTreeNode* refreshed =
            RefreshPositionNode(newCode, variant_, listMassen_->Rows(), source_)) {
      row = refreshed;
    }
  }
  // The whole list is recoloured, and focus goes to the row that holds the new code.
  ColourRows(listMassen_->Rows());
  listMassen_->SetFocusedNode(row);
}

// Copies the focused position under a new code and focuses the copy. Its price is handled in the
// currency in use.
void TWorkMask::CopyFocusedWithCode() {
  TTreeNode* node = listMassen_->FocusedNode();
  if (node == nullptr || node->Kind() != kKindPosition) return interaction_.Beep();
  const std::string newCode = AskCode(node->Hidden(kHiddenStorageCode));
  if (newCode.empty()) return;
  TTreeNode* row = CopyPositionWithCode(node->Hidden(kHiddenStorageCode), newCode, variant_,
                                        context_.euro, source_, listMassen_->Rows());
  if (row == nullptr) return;
  ColourRows(listMassen_->Rows());
  listMassen_->SetFocusedNode(row);
}

// Renames a catalogue entry or copies it under a new code. Only leaf rows qualify, and the
// catalogue kind follows from the list: listText_ gives project texts, listSp_ special ones, and
// any other list standard ones.
void TWorkMask::ChangeCatalogueCode(TTreeList* list, bool copy) {
  TTreeNode* node = list->FocusedNode();
  if (node == nullptr || node->HasChildren()) return interaction_.Beep();
  const store::TextKind kind = list == listText_ ? store::TextKind::kProject
                               : list == listSp_ ? store::TextKind::kSpecial
                                                 : store::TextKind::kStandard;
  texts::CatalogueEditing editing(context_.texts, kind, interaction_);
  if (!editing.CheckMayChange()) return;
  const std::string code = node->Hidden(kHiddenStorageCode);
  TNewCodeMask dialog(editing, this);
  const std::string newCode = dialog.AskNewCode(code);
  if (newCode.empty()) return;
  if (!(copy ? editing.CopyUnderCode(code, newCode) : editing.Rename(code, newCode))) return;
  const int tab = kind == store::TextKind::kProject   ? kTabProjectTexts
                  : kind == store::TextKind::kSpecial ? kTabSpecial
                                                      : kTabStandard;
  // The tab is marked unloaded so that FillTab reads the catalogue again rather than keeping the
  // old rows.
  loaded_[tab] = false;
  FillTab(tab);
}

}  // namespace valmor::estimate
