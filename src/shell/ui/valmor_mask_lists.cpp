// The main window's list nodes: a daywork or rental list opens the list
// editor on the open project's stores.
#include "accounting/ui/work_regm_mask.h"
#include "shell/store_project_stores.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {

void TValmorMask::OpenListEditor(int statement, int list, bool daywork) {
  if (regmMask_ == nullptr) {
    shell::EstimateStores& stores = storeSet_->Estimate();
    regmMask_ = new accounting::TWorkRegmMask(
        accounting::TWorkRegmContext{
            .lists = storeSet_->Accounting().regie,
            .books = storeSet_->Accounting().msbu,
            .massen = stores.massen,
            .texts = stores.texts,
            .projectCode = record_.projkode,
            .printing = EditorPrinting(&TValmorMask::regmMask_),
            .specialPositions = !record_.sp.empty(),
            .projectFolder = state_.projectFolder,
            .pickPosition =
                [this](const estimate::TSearchRequest& request) { return PickPosition(request); },
            .sourceWindow = SourceMask(),
        },
        this);
    // Modal for the whole program, as the other editors.
    regmMask_->setWindowModality(Qt::ApplicationModal);
    auto* editor = static_cast<accounting::TWorkRegmMask*>(regmMask_);
    // The list's printout: the print menu's dialog, opened on this list.
    editor->onPrintList = [this](int statement, int list, accounting::RegmKind kind) {
      PrintListsClick(kind == accounting::RegmKind::kDaywork ? 0 : 1, statement, list);
    };
  }
  static_cast<accounting::TWorkRegmMask*>(regmMask_)
      ->EditDayworkList(statement, list,
                        daywork ? accounting::RegmKind::kDaywork : accounting::RegmKind::kRental);
}

}  // namespace valmor
