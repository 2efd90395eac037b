// The main window's maintenance commands: the lire-to-euro conversion of a
// project or a catalogue, and deleting a variant or a progress statement of
// the open project (the tree rebuilt afterwards).
#include <filesystem>

#include "shell/store_project_stores.h"
#include "shell/ui/sel_proj_mask.h"
#include "shell/ui/valmor_mask.h"
#include "store/massen_db.h"
#include "texts/archive_files.h"
#include "texts/ui/sel_txt_mask.h"
#include "tools/store_set_tools.h"
#include "tools/ui/del_msbu_mask.h"
#include "tools/ui/del_var_mask.h"
#include "tools/ui/to_euro_mask.h"

namespace valmor {

void TValmorMask::ToEuroClick(bool project) {
  // The project conversion moves a project's files: the open one is closed
  // first, so that none of its tables is open while its files move.
  if (project && state_.projectOpen) CloseProjectClick();
  TToEuroMask::Context context{tools::ToolStoresOf(*storeSet_), state_.folders.textsFolder, {},
                               {}};
  context.chooseProject = [this] {
    return TSelProjMask::Choose(this, BrowserPlaces(), state_.folders.projectsFolder);
  };
  context.chooseCatalogue = [this](store::TextKind kind) {
    const std::filesystem::path folder = texts::ArchiveFolder(state_.folders.textsFolder, kind);
    return TSelTxtMask::ChooseArchive(this, folder, "*.dbf", "");
  };
  TToEuroMask mask(std::move(context), this);
  mask.SetMode(project ? TToEuroMask::Mode::kProject : TToEuroMask::Mode::kCatalogues);
  mask.exec();
}

void TValmorMask::DeleteVariantClick() {
  if (!state_.projectOpen) return;
  tools::ToolStores stores = tools::ToolStoresOf(*storeSet_);
  TDelVarMask mask({stores.massen, state_.projectFolder, state_.nextVariant}, this);
  mask.exec();
  if (!mask.Deleted()) return;
  state_.nextVariant = stores.massen.HighestVariant(0) + 1;
  RebuildTree();
}

void TValmorMask::DeleteStatementClick() {
  if (!state_.projectOpen) return;
  TDelMsbuMask mask({tools::ToolStoresOf(*storeSet_), state_.accountingFolder}, this);
  mask.exec();
  if (mask.Deleted()) RebuildTree();
}

}  // namespace valmor
