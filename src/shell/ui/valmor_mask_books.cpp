// The main window's book nodes: a measurement book opens the book editor on
// the open project's stores.
#include "accounting/ui/work_msbu_mask.h"
#include "shell/store_project_stores.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {

void TValmorMask::OpenBookEditor(int book) {
  if (msbuMask_ == nullptr) {
    shell::EstimateStores& stores = storeSet_->Estimate();
    msbuMask_ = new accounting::TWorkMsbuMask(
        accounting::TWorkMsbuContext{
            .books = storeSet_->Accounting().msbu,
            .massen = stores.massen,
            .texts = stores.texts,
            .projectCode = record_.projkode,
            .printing = EditorPrinting(&TValmorMask::msbuMask_),
            .specialPositions = !record_.sp.empty(),
            .projectFolder = state_.projectFolder,
            .pickPosition =
                [this](const estimate::TSearchRequest& request) { return PickPosition(request); },
            .sourceWindow = SourceMask(),
            .openSourceProject = [this]() -> std::optional<std::string> {
              const auto source = OpenImportSource(msbuMask_);
              if (!source) return std::nullopt;
              return source->code;
            },
            .closeSourceProject = [this] { CloseImportSource(); },
        },
        this);
    // Modal for the whole program, as the estimate editor.
    msbuMask_->setWindowModality(Qt::ApplicationModal);
  }
  static_cast<accounting::TWorkMsbuMask*>(msbuMask_)->EditBook(book);
}

}  // namespace valmor
