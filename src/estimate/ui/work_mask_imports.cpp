// TWorkMask: the position imports of the Funktionen menu.
#include "estimate/ui/imp_as_projt_mask.h"
#include "estimate/ui/imp_massen_mask.h"
#include "estimate/ui/imp_msbu_mass_mask.h"
#include "estimate/ui/work_mask.h"

namespace valmor::estimate {

// Both import paths run the same mask. A project import also needs the openSourceProject callback,
// and without it the call returns before anything is imported.
void TWorkMask::ImportPositions(bool fromProject) {
  TImpMassenMask mask(context_.massen, context_.texts, this);
  mask.SetPositionSearch(context_.pickPosition);
  bool wrote = false;
  if (fromProject) {
    if (!context_.openSourceProject) return;
    wrote = mask.ImportFromProject(variant_, context_.openSourceProject(),
                                   context_.closeSourceProject);
  } else {
    wrote = mask.ImportFromVariant(variant_);
  }
  // Only a write that succeeded clears the variant tab's loaded flag, so FillLists rebuilds it. A
  // project import can also bring texts, so the project-texts tab is reloaded as well.
  if (!wrote) return;
  loaded_[kTabVariant] = false;
  if (fromProject) loaded_[kTabProjectTexts] = false;
  FillLists();
}

void TWorkMask::ImportFromMeasurementBook() {
  // Without a measurement book the entry does nothing; BuildMenus also leaves it unconnected then.
  if (context_.msbu == nullptr) return;
  TImpMsbuMassMask mask(*context_.msbu, context_.massen, context_.texts, this);
  if (!mask.ImportFromMeasurementBook(variant_)) return;
  loaded_[kTabVariant] = false;
  FillLists();
}

void TWorkMask::TakeOverTexts() {
  TImpAsProjtMask mask(context_.massen, context_.texts, this);
  // Taking over texts changes both the variant and the project-texts trees, so both are marked for
  // rebuilding.
  if (!mask.TakeOverProjectTexts(variant_)) return;
  loaded_[kTabVariant] = false;
  loaded_[kTabProjectTexts] = false;
  FillLists();
}

}  // namespace valmor::estimate
