/*
 * A deletion dialog with one tab for each variant, 0 up to nextVariant - 1. Delete hands the
 * selected variant, the project folder and the positions store to tools::DeleteVariant. It closes
 * unless the deletion was stopped, and marks itself deleted only when the work is done.
 */
#include "tools/ui/del_var_mask.h"

#include "tools/variant_deletion.h"

namespace valmor {

TDelVarMask::TDelVarMask(Context context, QWidget* parent)
    : TDeletionMask("TDelVarMask",
                    "Es ist ratsam, ein Sicherungskopie zu machen.#Si consiglia di eseguire una "
                    "copia di sicurezza.",
                    parent),
      context_(std::move(context)) {
  AddPanels();
}

std::vector<std::string> TDelVarMask::TabCaptions() {
  std::vector<std::string> captions;
  for (int v = 0; v < context_.nextVariant; ++v) captions.push_back(tools::VariantTabCaption(v));
  return captions;
}

void TDelVarMask::Delete() {
  const int variant = SelectedVariant();
  // Index -1 means there is no tab to delete.
  if (variant < 0) return;
  const tools::ToolOutcome outcome = tools::DeleteVariant(
      variant, context_.nextVariant, context_.projectFolder, context_.massen, Ui());
  if (outcome == tools::ToolOutcome::kStopped) return;
  if (outcome == tools::ToolOutcome::kDone) SetDeleted();
  accept();
}

}  // namespace valmor
