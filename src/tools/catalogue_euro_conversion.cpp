/*
 * Converts a lire catalogue of standard texts or special positions into euro. It first checks that
 * the catalogue opens, that no one else holds it, that it is not yet in euro and that no "_lire"
 * copy exists. It then moves the catalogue's files aside under "_lire" names, and for an
 * old-layout standard catalogue also its Italian table, and has the text store copy them back in
 * euro. Each FileMove keeps the replaced targets until Commit. On a failure the files the copy
 * added are deleted and both moves are undone.
 */
#include "tools/catalogue_euro_conversion.h"

#include <vector>

#include "foundation/bilingual.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/interaction.h"
#include "store/backup_files.h"
#include "store/text_db.h"
#include "tools/file_move.h"

namespace valmor::tools {

namespace fs = std::filesystem;
using store::FailureInjection;
using store::TextKind;

namespace {

// The five files of `table` (a path without extension) paired with the same
// name followed by "_lire".
std::vector<FileMove::Pair> AsidePairs(const fs::path& table) {
  // For example, ".../d/abc" pairs "abc.dbf" with "abc_lire.dbf", and likewise for each extension
  // in kCatalogueExtensions.
  std::vector<FileMove::Pair> pairs;
  const fs::path folder = table.parent_path();
  const std::string base = table.filename().string();
  for (const char* extension : kCatalogueExtensions) {
    pairs.push_back({folder / (base + extension), folder / (base + "_lire" + extension)});
  }
  return pairs;
}

// Moves the five files of `table` aside, showing the progress; false after
// the error was shown (nothing moved then).
bool MoveAside(const fs::path& table, FileMove& move, Interaction& ui) {
  const std::string status =
      UiText("Originale Texte werden kopiert", "I testi originali vengono salvati");
  ui.SetStatusText(status);
  ui.ProgressStart(status, static_cast<int>(kCatalogueExtensions.size()) - 1);
  // The callback advances the progress to each file's index and lets waiting messages run.
  const bool copied = move.Copy(AsidePairs(table), [&](int index) {
    ui.ProgressStep(index);
    ui.LetPendingMessagesRun();
  });
  // All copies come before any deletion, so a failed copy still leaves the originals in place.
  // Undo then copies the moved files back and restores the targets.
  if (!copied || !move.DeleteSources()) {
    move.Undo();
    ui.ProgressEnd();
    ui.SetStatusText("");
    ui.ShowError(UiText("Fehler beim Kopieren der Originaldateien",
                        "Errore durante la copia degli archivi originali"));
    return false;
  }
  // On success the progress is left open; the caller ends it after the conversion.
  ui.ProgressStep(0);
  return true;
}

}  // namespace

// Any kind other than kSpecial gives "d".
std::string CatalogueSubfolder(TextKind kind) { return kind == TextKind::kSpecial ? "sp" : "d"; }

ToolOutcome ConvertCatalogueToEuro(const fs::path& textsFolder, const std::string& name,
                                   TextKind kind, ToolStores& stores, Interaction& ui) {
  // Any other kind stops without a message.
  if (kind != TextKind::kStandard && kind != TextKind::kSpecial) return ToolOutcome::kStopped;
  const fs::path folder = files::ResolveExisting(textsFolder / CatalogueSubfolder(kind));
  const fs::path table = folder / name;

  // An empty result means the open failed. Otherwise, its first character 'O' marks the old
  // layout, which is read further down.
  const std::string opened = stores.texts.Open(table, kind);
  if (opened.empty()) {
    ui.ShowError(UiText("Fehler beim Öffnen der Texte", "Errore nell'apertura dei testi"));
    return ToolOutcome::kFailed;
  }
  if (!stores.texts.MayEdit(kind)) {
    stores.texts.Close(kind);
    ui.ShowError(UiText("Ein anderer Benutzer verwendet die Texte. Sie können daher jetzt nicht "
                        "umgerechnet werden.",
                        "Un ltro utente utilizza i testi. Perciò non possono essere convertiti "
                        "ore."));
    return ToolOutcome::kStopped;
  }
  const bool euro = stores.texts.EuroOf(kind);
  // The catalogue is closed on every path before any file is moved.
  stores.texts.Close(kind);
  if (euro) {
    ui.ShowWarning(UiText("Die Ausgangstexte ist schon in Euro.",
                          "I testi di partenza sono già in Euro."));
    return ToolOutcome::kStopped;
  }
  const fs::path lireTable = folder / (name + "_lire");
  // Only the ".dbf" file of the "_lire" name is looked for.
  if (files::FileExists(fs::path(lireTable.string() + ".dbf"))) {
    const std::string shown = textsFolder.string() + "/" + CatalogueSubfolder(kind) + "/" + name;
    ui.ShowWarning(UiText("Die Texte: \"" + shown + "_lire\" existieren schon!",
                          "I testi: \"" + shown + "_lire\" esistono già!"));
    return ToolOutcome::kStopped;
  }

  FileMove main;
  if (!MoveAside(table, main, ui)) return ToolOutcome::kFailed;
  // The Italian table of an old-layout standard catalogue goes aside too.
  FileMove italian;
  const bool oldLayout = !opened.empty() && opened.front() == 'O';
  const fs::path italianTable = files::ResolveExisting(textsFolder / "i") / name;
  // The Italian table is moved only for a standard catalogue in the old layout. If that move
  // fails, the main move is undone.
  if (kind == TextKind::kStandard && oldLayout && !MoveAside(italianTable, italian, ui)) {
    main.Undo();
    return ToolOutcome::kFailed;
  }
  // The folder's file names are taken before the copy, so a failure deletes only the files that
  // CopyToEuro added. A FailureInjection step also counts as a failure.
  const std::vector<std::string> before = FileNamesIn(folder);
  if (FailureInjection::Step() ||
      !stores.texts.CopyToEuro(textsFolder, textsFolder, name, kind)) {
    DeleteFilesAddedSince(folder, before);
    // The moves are undone in the reverse order of how they were made.
    italian.Undo();
    main.Undo();
    ui.ProgressEnd();
    ui.SetStatusText("");
    ui.ShowError(UiText("Ein Fehler ist aufgetreten. Es werden die alten Daten wiederhergestellt",
                        "Si è verificato un errore. Vengono ripristinati i dati precedenti."));
    return ToolOutcome::kFailed;
  }
  // Committing deletes the kept copies of the replaced targets, which makes the moves final.
  main.Commit();
  italian.Commit();
  ui.ProgressEnd();
  ui.SetStatusText("");
  ui.ShowInformation(UiText("Umrechnung beendet.", "Conversione completata."));
  return ToolOutcome::kDone;
}

}  // namespace valmor::tools
