// The main window's estimate nodes: a variant, the base price list and the
// project texts open the estimate editor on the open project's stores.
#include "estimate/ui/beschr_perc_mask.h"
#include "estimate/ui/source_mask.h"
#include "estimate/ui/work_mask.h"
#include "reports/ui/word_print_mask.h"
#include "shell/description_file.h"
#include "shell/store_project_stores.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {

// Returns the output-document folder with a print callback. The callback reads the editor member
// through the member pointer only when it prints, not when the context is built. This matters
// because the callers build their context inside the `new` expression, before the member is
// assigned. For example, `workMask_` is still nullptr while its own TWorkContext is built, but it
// holds the editor by the time the user prints.
estimate::TListPrinting TValmorMask::EditorPrinting(QDialog* TValmorMask::*editor) {
  return {state_.folders.outputDocument,
          [this, editor](const std::filesystem::path& file, const std::string& name) {
            TWordPrtMask::Context print;
            print.userSettings = &userSettings_->Registry();
            print.projectFolder = state_.projectFolder;
            TWordPrtMask(std::move(print), this->*editor).PrintDocument(file, name);
          }};
}

// Returns true when the command is one of the estimate actions it handles, and false otherwise, so
// RunNodeCommand can try its other node kinds. Percentages uses the `editPercentages_` hook when
// one is set, and the TBeschrPercMask dialog on the description file otherwise.
bool TValmorMask::OpenEstimateEditor(const shell::NodeCommand& command) {
  int variant = 0;
  bool projectTexts = false;
  switch (command.action) {
    case shell::NodeAction::Percentages: {
      // The variant's label may change with its remark: the tree shows it.
      const bool saved = editPercentages_
                             ? editPercentages_(command.variant)
                             : estimate::TBeschrPercMask(this).EditPercentages(
                                   shell::DescriptionPath(state_.projectFolder), command.variant);
      if (saved) RebuildTree();
      return true;
    }
    case shell::NodeAction::Variant:
      variant = command.variant;
      break;
    case shell::NodeAction::BasePriceList:
      // The base price list opens in the same editor as a variant, under the reserved number
      // `kBasePriceListVariant`.
      variant = shell::kBasePriceListVariant;
      break;
    case shell::NodeAction::ProjectTexts:
      // Project texts keep variant 0 and are selected by the flag alone.
      projectTexts = true;
      break;
    default:
      return false;
  }
  // The editor is built once and reused for later nodes. CloseProjectClick deletes it and nulls
  // the member, so the next project gets an editor bound to its own stores.
  if (workMask_ == nullptr) {
    shell::EstimateStores& stores = storeSet_->Estimate();
    workMask_ = new estimate::TWorkMask(
        estimate::TWorkContext{
            .massen = stores.massen,
            .texts = stores.texts,
            .projectCode = record_.projkode,
            .euro = record_.euro,
            .specialPositions = !record_.sp.empty(),
            .msbu = &storeSet_->Accounting().msbu,
            .programFolder = state_.folders.programFolder,
            .standardName = record_.stndtext,
            .specialName = record_.sp,
            .editSpecialPositions = [this] { OpenTextEditor(true, record_.sp); },
            .printing = EditorPrinting(&TValmorMask::workMask_),
            .projectFolder = state_.projectFolder,
            .pickPosition =
                [this](const estimate::TSearchRequest& request) { return PickPosition(request); },
            .sourceWindow = SourceMask(),
            .openSourceProject = [this] { return OpenImportSource(workMask_); },
            .closeSourceProject = [this] { CloseImportSource(); },
        },
        this);
    // Modal for the whole program, without blocking the caller: the tree's
    // follow-up commands and the main window's state go on as usual.
    workMask_->setWindowModality(Qt::ApplicationModal);
  }
  // `workMask_` is stored as a QDialog*, and the cast relies on it having been created as a
  // TWorkMask above.
  auto* editor = static_cast<estimate::TWorkMask*>(workMask_);
  editor->OpenVariant(variant, projectTexts);
  return true;
}

// The source window is built lazily, once per open project. Its project code and highest variant
// are closures, read on each call, so they follow later changes to `record_` and `state_`. For
// example, `nextVariant` 4 gives 3, and `nextVariant` 0 gives 0 rather than -1.
estimate::TSourceMask* TValmorMask::SourceMask() {
  if (sourceMask_ == nullptr) {
    shell::EstimateStores& estimate = storeSet_->Estimate();
    shell::AccountingStores& accounting = storeSet_->Accounting();
    sourceMask_ = new estimate::TSourceMask(
        estimate::TSourceContext{
            .massen = estimate.massen,
            .texts = estimate.texts,
            .books = &accounting.msbu,
            .lists = &accounting.regie,
            .projectCode = [this] { return record_.projkode; },
            .highestVariant = [this] { return std::max(state_.nextVariant - 1, 0); },
        },
        this);
  }
  return sourceMask_;
}

}  // namespace valmor
