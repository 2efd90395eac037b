/*
 * Converts a project in four stages. First FileMove copies the listed files into the "_lire"
 * sibling folder and then deletes the originals. Next each store copies its table back with euro
 * amounts, and the contab table is created anew. Last, the description and the new-prices list are
 * updated. Before anything changes, the file names of both folders are recorded and the new-prices
 * list is kept aside with ToolBackup. The putBack lambda uses these to restore the kept bytes,
 * delete added files, undo the move and clean or remove the "_lire" folder. Only the final Commit
 * makes the move stand.
 */
#include "tools/project_euro_conversion.h"

#include <system_error>
#include <vector>

#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/interaction.h"
#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "shell/description_values.h"
#include "store/backup_files.h"
#include "store/contab_db.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"
#include "store/text_db.h"
#include "tools/description_euro.h"
#include "tools/file_move.h"
#include "tools/new_prices_euro.h"
#include "tools/tool_backup.h"

namespace valmor::tools {

namespace fs = std::filesystem;
using store::FailureInjection;

namespace {

fs::path WithoutTrailingSeparator(const fs::path& folder) {
  fs::path clean = folder.lexically_normal();
  // lexically_normal turns "/proj/Schule/" into a path with an empty filename. Taking its parent
  // gives "/proj/Schule", so filename() yields "Schule".
  if (!clean.has_filename() && clean.has_parent_path()) clean = clean.parent_path();
  return clean;
}

std::string FolderText(const fs::path& folder) {
  // Appending an empty element ends the shown folder name with a separator, e.g.
  // "/proj/Schule_lire/".
  return (folder / "").string();
}

// What the project's own description says of its amounts, read before
// anything is changed ("euro" missing: an old project, lire).
bool DescriptionSaysEuro(const fs::path& projectFolder) {
  const ProfileFile description(projectFolder / "beschr.ini");
  // A missing key reads as "0", so a project whose description has no "euro" entry counts as lire.
  return shell::FlagFromStored(description.ReadString("buch", "euro", "0"));
}

// Runs the stores' copies from the "_lire" folder into the project, each
// only where its table exists there; false at the first that fails.
bool ConvertTables(const fs::path& lire, const fs::path& project, const std::string& structure,
                   bool sourceEuro, ToolStores& stores, Interaction& ui) {
  // Each table is looked up in the "_lire" folder. A table missing there is skipped and is not
  // treated as a failure.
  const auto has = [&](const char* table) { return files::FileExists(lire / table); };
  if (FailureInjection::Step()) return false;
  if (has("massen.dbf") && !stores.massen.CopyToEuro(lire, project)) return false;
  // An empty structure leaves the key format as it was.
  if (!structure.empty()) SetKeyFormat(structure);
  if (FailureInjection::Step()) return false;
  if (has("text.dbf") &&
      !stores.texts.CopyToEuro(lire, project, "text", store::TextKind::kProject)) {
    return false;
  }
  if (FailureInjection::Step()) return false;
  if (has("massbuch.dbf") && !stores.msbu.CopyToEuro(lire, sourceEuro, project, ui)) return false;
  if (FailureInjection::Step()) return false;
  if (has("regp.dbf") && !stores.regie.CopyToEuro(lire, sourceEuro, project,
                                                  store::kSourceDayworkSlot, store::kDayworkSlot,
                                                  ui)) {
    return false;
  }
  if (FailureInjection::Step()) return false;
  if (has("regm.dbf") && !stores.regie.CopyToEuro(lire, sourceEuro, project,
                                                  store::kSourceRentalSlot, store::kRentalSlot,
                                                  ui)) {
    return false;
  }
  if (FailureInjection::Step()) return false;
  store::TContabDB contab(stores.engine);
  const bool created = contab.Create(project, true);
  // Close runs even when Create failed, and both must succeed.
  return contab.Close() && created;
}

}  // namespace

fs::path LireFolderOf(const fs::path& projectFolder) {
  const fs::path project = WithoutTrailingSeparator(projectFolder);
  // "/proj/Schule/" gives parent "/proj" and filename "Schule", hence "/proj/Schule_lire".
  return project.parent_path() / (project.filename().string() + "_lire");
}

ProjectConversion ConvertProjectToEuro(const fs::path& projectFolder, ToolStores& stores,
                                       Interaction& ui) {
  ProjectConversion result;
  const fs::path project = WithoutTrailingSeparator(projectFolder);

  // Somebody working in the project would write into files being moved.
  if (shell::IsOpen(project.string()) &&
      !ui.Confirm(UiText("Das Projekt ist schon von einem anderen Benutzer geöffnet. Wollen Sie "
                         "es trotzdem umrechnen? Dies sollte vermieden werden!",
                         "Il progetto è già aperto per un altro utente. Vuole convertirlo lo "
                         "stesso? Ciò è sconsigliato!"),
                  true)) {
    return result;
  }
  // An empty result means the texts could not be opened. Otherwise the string after its first
  // character is the key structure passed on to ConvertTables.
  const std::string opened = stores.texts.Open(project / "text", store::TextKind::kProject);
  if (opened.empty()) {
    ui.ShowError(UiText("Fehler beim Öffnen des Ausgangsprojekts",
                        "Errore nell'apertura del progetto di partenza"));
    result.outcome = ToolOutcome::kFailed;
    return result;
  }
  const std::string structure = opened.substr(1);
  const bool textsEuro = stores.texts.EuroOf(store::TextKind::kProject);
  // The texts are closed again before any file is copied or deleted.
  stores.texts.Close(store::TextKind::kProject);
  if (textsEuro && !ui.Confirm(UiText("Das Ausgangsprojekt ist schon in Euro. Wollen Sie "
                                      "fortfahren?",
                                      "Il progetto di partenza è già in Euro. Vuole continuare?"),
                               true)) {
    return result;
  }

  const fs::path lire = files::ResolveExisting(LireFolderOf(project));
  result.lireFolder = lire;
  // Decides the cleanup: a folder that already existed only loses the files added since, while one
  // created here is removed whole.
  const bool lireExisted = files::FolderExists(lire);
  if (lireExisted &&
      !ui.Confirm(UiText("Das Verzeichnis " + FolderText(lire) +
                             " existiert schon. Wollen Sie fortfahren?",
                         "Il progetto " + FolderText(lire) + " esiste già. Vuole continuare?"),
                  true)) {
    return result;
  }
  // Read now, before MarkDescriptionEuro changes the file, so that it reflects the project as it
  // was.
  const bool sourceEuro = DescriptionSaysEuro(project);

  // Every return from here on, short of the end, reports kFailed; the returns above leave
  // kStopped.
  result.outcome = ToolOutcome::kFailed;
  if (!lireExisted && (FailureInjection::Step() || !files::CreateFolder(lire))) {
    ui.ShowError(UiText("Fehler beim Kopieren der Originaldateien",
                        "Errore durante la copia degli archivi originali"));
    return result;
  }
  const std::vector<std::string> projectBefore = FileNamesIn(project);
  ToolBackup kept;
  // Only the new-prices list is kept aside, because it stays in the project and is rewritten in
  // place; the moved files are handled by FileMove.
  if (FailureInjection::Step() || !kept.Make(project, {"neueprz"})) {
    ui.ShowError(UiText("Fehler beim Kopieren der Originaldateien",
                        "Errore durante la copia degli archivi originali"));
    if (!lireExisted) {
      std::error_code ec;
      // Removes the folder this call created; any error is ignored.
      fs::remove_all(lire, ec);
    }
    return result;
  }
  const std::vector<std::string> lireBefore = FileNamesIn(lire);
  FileMove move;
  // The kept list is restored and files the stores added to the project are deleted. Then Undo
  // puts the originals and the "_lire" targets back, and the "_lire" folder is cleaned or removed.
  const auto putBack = [&] {
    kept.Restore();
    DeleteFilesAddedSince(project, projectBefore);
    move.Undo();
    if (lireExisted) {
      DeleteFilesAddedSince(lire, lireBefore);
    } else {
      std::error_code ec;
      fs::remove_all(lire, ec);
    }
    ui.ProgressEnd();
    ui.SetStatusText("");
  };

  // Moving: every file is copied before any is deleted.
  const std::string moving =
      UiText("Originales Projekt wird kopiert", "Il progetto originale viene salvato");
  ui.SetStatusText(moving);
  // The maximum is 43 for the 44 files, matching the indexes 0 to 43 passed to `before`.
  ui.ProgressStart(moving, static_cast<int>(kProjectFiles.size()) - 1);
  std::vector<FileMove::Pair> pairs;
  for (size_t i = 0; i < kProjectFiles.size(); ++i) {
    // Only index 0, "beschr.ini", is marked keepSource, so the description is copied to "_lire"
    // and also stays in the project.
    pairs.push_back({project / kProjectFiles[i], lire / kProjectFiles[i], i == 0});
  }
  const bool copied = move.Copy(pairs, [&](int index) {
    ui.ProgressStep(index);
    ui.LetPendingMessagesRun();
  });
  // putBack still runs here so the "_lire" folder and the progress display are cleaned up.
  if (!copied) {
    putBack();
    ui.ShowError(UiText("Fehler beim Kopieren der Originaldateien",
                        "Errore durante la copia degli archivi originali"));
    return result;
  }
  const auto failRestoring = [&] {
    putBack();
    ui.ShowError(UiText("Ein Fehler ist aufgetreten. Es werden die alten Daten wiederhergestellt",
                        "Si è verificato un errore. Vengono ripristinati i dati precedenti."));
    return result;
  };
  // After this, the moved files are gone from the project, except the description.
  if (!move.DeleteSources()) return failRestoring();
  ui.ProgressStep(0);

  // The stores write the converted tables into the now emptied project from the copies in "_lire".
  if (!ConvertTables(lire, project, structure, sourceEuro, stores, ui)) return failRestoring();

  ProfileFile description(files::ResolveExisting(project / "beschr.ini"));
  if (!MarkDescriptionEuro(description)) return failRestoring();
  // A project already in euro only gets the flag; its amounts and new prices are left as they are.
  if (!sourceEuro && !ConvertDescriptionAmounts(description)) return failRestoring();
  // The new-prices list stays in the project; its prices change currency
  // with the tables (its earlier bytes are kept aside until the end).
  if (!sourceEuro && !ConvertNewPricesFile(project / "neueprz")) return failRestoring();

  // From here the copies cannot be put back. `kept` still deletes its ".bck_tool" copy when it
  // goes out of scope.
  move.Commit();
  ui.SetStatusText("");
  ui.ProgressEnd();
  ui.ShowInformation(
      UiText("Umrechnung beendet. Das ursprüngliche Projekt wurde in das Verzeichnis: " +
                 FolderText(lire) + " kopiert.",
             "Conversione completata. Il progetto originale è stato copiato in " +
                 FolderText(lire)));
  result.outcome = ToolOutcome::kDone;
  return result;
}

}  // namespace valmor::tools
