/*
 * Carries out the deletion of a variant. DeleteVariant asks for confirmation, records the folder
 * listing and backs up the store and description files. It then has the positions store delete the
 * variant and shifts the percentage sections with MovePercentagesDown. FailureInjection::Step
 * points let tests fail the run at the backup and at each section write. A store failure removes
 * only the files added since the listing. A settings failure closes the store, restores the
 * backup, removes the added files and reopens the store with its former euro flag.
 */
#include "tools/variant_deletion.h"

#include "estimate/percentages.h"
#include "foundation/bilingual.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/interaction.h"
#include "platform/profile/profile_file.h"
#include "store/backup_files.h"
#include "store/massen_db.h"
#include "tools/file_move.h"
#include "tools/tool_backup.h"

namespace valmor::tools {

namespace fs = std::filesystem;
using store::FailureInjection;

std::string VariantTabCaption(int variant) {
  if (variant == 0) return UiText("Ursprünglich", "Originale");
  return "Variante " + std::to_string(variant);
}

bool MovePercentagesDown(ProfileFile& description, int variant, int nextVariant) {
  // A variant outside 0..nextVariant - 1 is rejected before anything is written.
  if (variant < 0 || variant >= nextVariant) return false;
  estimate::TPercentages held;
  bool loaded = false;
  // Section c takes the settings of c + 1, working upward so no section is overwritten before it
  // is read. Example: deleting variant 1 of variants 0..3 copies 2 to 1 and 3 to 2.
  for (int c = variant; c <= nextVariant - 2; ++c) {
    held = estimate::LoadPercentages(description, c + 1);
    loaded = true;
    if (FailureInjection::Step() || !estimate::SavePercentages(description, c, held)) return false;
  }
  // With a single variant there is no later section to clear.
  if (nextVariant <= 1) return true;
  // The former last variant's section keeps only what is not a rate of the
  // estimate: the technical-expenses amount, the Inarcassa rate, the
  // creation date and the rounding zeros.
  if (!loaded) held = estimate::LoadPercentages(description, nextVariant - 1);
  held.iva = held.ivaTechSpesen = held.angleichung = held.revision = 0;
  held.techSpesen = held.rundung = held.aufschlag = held.sicherheit = 0;
  held.anmerkung.clear();
  held.commento.clear();
  return !FailureInjection::Step() &&
         estimate::SavePercentages(description, nextVariant - 1, held);
}

ToolOutcome DeleteVariant(int variant, int nextVariant, const fs::path& projectFolder,
                          store::TMassenDB& massen, Interaction& ui) {
  // Slot 0 must be open and the variant in range; otherwise the user is not asked and nothing
  // changes.
  if (!massen.IsOpen(0) || variant < 0 || variant >= nextVariant) return ToolOutcome::kStopped;
  if (!ui.Confirm(UiText("Bestätigen Sie das Löschen von " + VariantTabCaption(variant) + "?",
                         "Conferma la cancellazione di " + VariantTabCaption(variant) + "?"),
                  true)) {
    return ToolOutcome::kStopped;
  }
  // Taking the listing before the backup lets the cleanup remove only files created during this
  // run.
  const std::vector<std::string> filesBefore = FileNamesIn(projectFolder);
  ToolBackup backup;
  if (FailureInjection::Step() ||
      !backup.Make(projectFolder, {"beschr.ini", "sicherheit", "massen.dbf", "massen.dbt", "massen.cgp",
                                   "massenn.ntx", "massenn.flt", "massenn.cgp"})) {
    ui.ShowError(UiText("Fehler beim Anlegen der Sicherheitskopie",
                        "Errore nella creazione della copia di sicurezza"));
    return ToolOutcome::kFailed;
  }
  if (!massen.DeleteVariant(variant)) {
    DeleteFilesAddedSince(projectFolder, filesBefore);
    return ToolOutcome::kFailed;
  }

  ProfileFile description(files::ResolveExisting(projectFolder / "beschr.ini"));
  if (!MovePercentagesDown(description, variant, nextVariant)) {
    // The euro flag is read before closing, so the store reopens in the same currency mode after
    // the restore.
    const bool euro = massen.Euro(0);
    massen.Close(0);
    backup.Restore();
    DeleteFilesAddedSince(projectFolder, filesBefore);
    massen.Open(projectFolder, 0, euro);
    ui.ShowError(UiText("Ein Fehler ist aufgetreten. Es werden die alten Daten wiederhergestellt",
                        "Si è verificato un errore. Vengono ripristinati i dati precedenti."));
    return ToolOutcome::kFailed;
  }
  ui.ShowInformation(UiText("Löschung beendet.", "Cancellazione completata."));
  return ToolOutcome::kDone;
}

}  // namespace valmor::tools
