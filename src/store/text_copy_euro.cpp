// TTextDB::CopyToEuro: a lire archive copied to a new euro archive.
#include <filesystem>

#include "foundation/formatting.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/interaction.h"
#include "store/backup_files.h"
#include "store/text_db.h"
#include "store/text_slot.h"

namespace valmor::store {

namespace fs = std::filesystem;

namespace {

struct CopyPaths {
  fs::path source;
  fs::path target;
};

// Standard and special archives read the "_lire" table in their "d" or "sp" folder and write the
// same name without "_lire"; every other kind uses the "text" table of both folders.
CopyPaths PathsFor(const fs::path& sourceFolder, const fs::path& targetFolder,
                   std::string_view name, TextKind kind) {
  switch (kind) {
    case TextKind::kStandard:
      return {sourceFolder / "d" / (std::string(name) + "_lire"), targetFolder / "d" / name};
    case TextKind::kSpecial:
      return {sourceFolder / "sp" / (std::string(name) + "_lire"), targetFolder / "sp" / name};
    default:
      return {sourceFolder / "text", targetFolder / "text"};
  }
}

// Every file a target archive may consist of, so that a failed copy leaves
// the target folder as it was.
std::vector<BackupFiles::Entry> TargetFiles(const fs::path& target, const std::string& tag) {
  std::vector<BackupFiles::Entry> entries;
  const fs::path folder = target.parent_path();
  const std::string base = target.filename().string();
  for (const std::string& file :
       {base + ".dbf", base + ".dbt", base + ".cgp", tag + ".ntx", tag + ".cgp", tag + ".flt"}) {
    const fs::path original = files::ResolveExisting(folder / file);
    // Each backup sits beside its file, named with ".bck_euro" appended.
    entries.push_back({original, fs::path(original.string() + ".bck_euro")});
  }
  return entries;
}

}  // namespace

// Copies every text of a standard, special or project archive into a new new-layout euro archive
// of the following kind. Each record is read in code order, its price passed through ToCurrency
// with the source's euro flag, and appended. Any failure shows a message, closes the tables and,
// once backups exist, puts the former target files back.
bool TTextDB::CopyToEuro(const fs::path& sourceFolder, const fs::path& targetFolder,
                         std::string_view name, TextKind kind) {
  if (kind != TextKind::kStandard && kind != TextKind::kSpecial && kind != TextKind::kProject) {
    return false;
  }
  // The euro kind of each accepted source kind is the next TextKind value.
  const TextKind target = static_cast<TextKind>(static_cast<int>(kind) + 1);
  const CopyPaths paths = PathsFor(sourceFolder, targetFolder, name, kind);
  // Close skips tables that are not open, so `fail` can be used at any step.
  const auto fail = [&](const char* german, const char* italian) {
    interaction_.ShowError(UiText(german, italian));
    interaction_.ProgressEnd();
    Close(kind, TextTable::kItalian);
    Close(kind);
    Close(target);
    return false;
  };

  interaction_.SetStatusText(UiText("Öffnen Datei: ", "Apertura di ") + sourceFolder.string());
  // Open refuses a slot that is already open, so an archive open for other work is not copied.
  if (IsOpen(kind) || IsOpen(target) || FailureInjection::Step()) {
    return fail("Fehler beim Öffnen", "Errore in apertura");
  }
  const std::string opened = Open(paths.source, kind);
  if (opened.empty()) return fail("Fehler beim Öffnen", "Errore in apertura");
  // Old-layout standard archives keep their Italian texts in a twin table in an "i" folder beside
  // the language folder; Read needs both open.
  if (!IsNewLayout(kind) && kind == TextKind::kStandard) {
    const fs::path italian =
        paths.source.parent_path().parent_path() / "i" / paths.source.filename();
    if (Open(italian, kind, TextTable::kItalian).empty()) {
      return fail("Fehler beim Öffnen", "Errore in apertura");
    }
  }
  const std::string structure = Structure(kind);
  const bool sourceEuro = EuroOf(kind);

  interaction_.SetStatusText(UiText("Anlegen Datei: ", "Creazione di ") + targetFolder.string());
  // The index tag is named after the target table in lower case, or "text" for project archives.
  const std::string tagName = [&] {
    std::string n = kind == TextKind::kProject ? "text" : paths.target.filename().string();
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
  }();
  BackupFiles backup;
  // Backups are made before Create, so a failed copy can restore whatever target files existed
  // before.
  if (!files::CreateFolders(paths.target.parent_path()) ||
      !backup.Make(TargetFiles(paths.target, tagName))) {
    return fail("Fehler beim Anlegen", "Errore in creazione");
  }
  const auto failRestoring = [&](const char* german, const char* italian) {
    fail(german, italian);
    backup.Restore();
    for (const auto& entry : backup.Entries()) files::DeleteFileIfExists(entry.backup);
    return false;
  };
  // The target is created in the new layout, with the source's code structure and the euro flag
  // set.
  if (FailureInjection::Step() || !Create(paths.target, true, target, structure, true) ||
      FailureInjection::Step() || Open(paths.target, target).empty()) {
    return failRestoring("Fehler beim Anlegen", "Errore in creazione");
  }

  interaction_.SetStatusText(UiText("Kopie Texte", "Copia testi"));
  interaction_.ProgressStart(UiText("Kopie Texte", "Copia testi"),
                             static_cast<int>(SlotOf(kind, TextTable::kMain)->table->RecCount()));
  int done = 0;
  // syncEachWrite_ is off for the whole copy, and the guard turns it back on at every return, on
  // failure too.
  syncEachWrite_ = false;
  struct SyncAgain {
    bool& sync;
    ~SyncAgain() { sync = true; }
  } syncAgain{syncEachWrite_};
  // From the very first code: codes beginning with blanks sort before any
  // start code made of digits.
  for (std::string code = FirstCode(kind); !code.empty(); code = NextCode(code, kind)) {
    std::optional<TText> text = Read(code, kind);
    if (!text || FailureInjection::Step()) {
      return failRestoring("Fehler beim Lesen", "Errore in lettura");
    }
    // kAppendRecord makes Write append new records to the target instead of going to the source's
    // record numbers.
    text->recordNumber = kAppendRecord;
    text->italianRecordNumber = kAppendRecord;
    text->price = ToCurrency(sourceEuro, true, text->price);
    if (FailureInjection::Step() || !Write(target, *text)) {
      return failRestoring("Fehler beim Schreiben", "Errore in scrittura");
    }
    interaction_.ProgressStep(++done);
    // Lets the user interface handle its pending messages between records during a long copy.
    interaction_.LetPendingMessagesRun();
  }
  // A walk stopped by a damaged record has not copied everything.
  if (!WalkError().empty()) return failRestoring("Fehler beim Lesen", "Errore in lettura");
  // The new archive reaches the disk here, in one go.
  if (FailureInjection::Step() || !SlotOf(target, TextTable::kMain)->table->Flush()) {
    return failRestoring("Fehler beim Schreiben", "Errore in scrittura");
  }
  interaction_.ProgressEnd();
  Close(kind, TextTable::kItalian);
  Close(kind);
  Close(target);
  // After success the backup copies are no longer needed.
  for (const auto& entry : backup.Entries()) files::DeleteFileIfExists(entry.backup);
  return true;
}

}  // namespace valmor::store
