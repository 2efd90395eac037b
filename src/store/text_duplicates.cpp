// TTextDB: finding and mending codes an archive holds in more than one
// record. The index allows repeated keys and orders them by record number,
// so the first record of a code in key order is the oldest one; the records
// after it are the extra ones that reads of the code never reach.
#include <set>

#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/interaction.h"
#include "store/backup_files.h"
#include "store/indexed_table.h"
#include "store/store_codes.h"
#include "store/text_db.h"
#include "store/text_slot.h"

namespace valmor::store {

namespace fs = std::filesystem;

namespace {

// How many codes a report names before it only counts the rest.
constexpr size_t kCodesNamed = 12;

// One surplus record: its record number, which RepairDuplicates hands to Go for deletion, and its
// code for the report.
struct Extra {
  uint32_t record = 0;
  std::string code;  // storage form
};

// The records of the slot's table that repeat the key of the record before
// them in key order. Leaves the table on its first record.
std::vector<Extra> ExtraRecords(TextSlot& slot) {
  std::vector<Extra> extras;
  dbase::Table& t = *slot.table;
  // Selecting the tag makes the walk follow the code index, where repeated keys sit next to each
  // other in record order; a walk by record number would not group them.
  t.TagSelect(slot.tag);
  std::string previous;
  // first keeps the first real record from being taken as a repeat of the initially empty previous
  // when its own key is empty.
  bool first = true;
  for (int rc = t.Top(); rc == dbase::kSuccess && !t.Eof(); rc = t.Skip(1)) {
    if (OnHeaderRecord(slot)) continue;
    const std::string_view key = t.StrView(slot.codice);
    // For keys A (record 3), A (record 9), B (record 4) this yields one Extra, {9, A}; record 3
    // stays as the one that reads reach.
    if (!first && key == previous) {
      extras.push_back({t.RecNo(), StoredCode(key)});
    } else {
      previous.assign(key);
      first = false;
    }
  }
  // The loop ends at end of file; Top puts the table back on its first record.
  t.Top();
  return extras;
}

// The table, memo and index files of a slot's archive and their backups:
// "<name>_bck" + the same extension, beside the originals.
std::vector<BackupFiles::Entry> ArchiveBackupEntries(const TextSlot& slot) {
  std::vector<BackupFiles::Entry> entries;
  auto add = [&entries](const fs::path& base, const char* extension) {
    // Only the original goes through ResolveExisting; the backup name is built from base as given.
    // For a path d/abc the table d/abc.dbf is copied to d/abc, then the suffix, then .dbf.
    const fs::path original = files::ResolveExisting(fs::path(base.string() + extension));
    entries.push_back({original, fs::path(base.string() + std::string(kBackupSuffix) + extension)});
  };
  add(slot.path, ".dbf");
  add(slot.path, ".dbt");
  // The index files are named from the tag, not from the table, so IndexFilesOf supplies their own
  // base.
  const IndexFiles index =
      IndexFilesOf(slot.path.parent_path(), TextTagSpec(slot.kind, slot.path).name);
  add(index.base, ".ntx");
  add(index.base, ".cgp");
  add(index.base, ".flt");
  return entries;
}

std::string CodeList(const std::vector<std::string>& codes) {
  std::string list;
  // At most kCodesNamed codes are named; with 15 codes the list shows 12 and then the remaining 3
  // as a count in the message text.
  for (size_t i = 0; i < codes.size() && i < kCodesNamed; ++i) {
    if (!list.empty()) list += ", ";
    list += CodeToDisplay(codes[i]);
  }
  if (codes.size() > kCodesNamed) {
    list += UiText(" und " + std::to_string(codes.size() - kCodesNamed) + " weitere",
                   " e altre " + std::to_string(codes.size() - kCodesNamed));
  }
  return list;
}

}  // namespace

std::vector<std::string> TTextDB::DuplicateCodes(TextKind kind) {
  // A set, so a code repeated three times, or repeated in both the main and the Italian table, is
  // listed once.
  std::set<std::string> codes;
  for (const TextTable table : {TextTable::kMain, TextTable::kItalian}) {
    TextSlot* slot = SlotOf(kind, table);
    if (slot == nullptr || !slot->open) continue;
    for (const Extra& extra : ExtraRecords(*slot)) codes.insert(extra.code);
  }
  // Storage forms sort as the index does.
  return {codes.begin(), codes.end()};
}

// Deletes the extra records of both tables of the kind after backing up each touched archive.
// Returns true when there is nothing to mend or every step succeeds; returns false when the backup
// fails or after putting the backup back.
bool TTextDB::RepairDuplicates(TextKind kind) {
  struct Mend {
    TextSlot* slot;
    std::vector<uint32_t> records;
  };
  std::vector<Mend> mends;
  std::vector<BackupFiles::Entry> backups;
  for (const TextTable table : {TextTable::kMain, TextTable::kItalian}) {
    TextSlot* slot = SlotOf(kind, table);
    if (slot == nullptr || !slot->open) continue;
    Mend mend{slot, {}};
    for (const Extra& extra : ExtraRecords(*slot)) mend.records.push_back(extra.record);
    // Only slots with at least one extra record are closed, backed up and mended.
    if (mend.records.empty()) continue;
    for (BackupFiles::Entry& entry : ArchiveBackupEntries(*slot)) backups.push_back(entry);
    mends.push_back(std::move(mend));
  }
  if (mends.empty()) return true;

  // The files are copied while no table of the archive is open.
  for (Mend& mend : mends) CloseSlot(*mend.slot);
  BackupFiles backup;
  // A true FailureInjection::Step() counts as a failed step. Nothing has changed yet at this
  // point, so reopening the closed slots is all the undo needed.
  if (FailureInjection::Step() || !backup.Make(backups)) {
    bool reopened = true;
    // OpenSlot comes first in the && so each slot is reopened even after an earlier one failed.
    for (Mend& mend : mends) reopened = OpenSlot(*mend.slot) && reopened;
    if (!reopened) interaction_.ShowError(UiText("Fehler beim Öffnen", "Errore in apertura"));
    return false;
  }
  bool ok = true;
  for (Mend& mend : mends) {
    TextSlot& slot = *mend.slot;
    // Once ok is false, the later steps of these && chains are skipped, but each slot is still
    // closed so the restore below finds all tables shut.
    ok = ok && !FailureInjection::Step() && OpenSlot(slot);
    for (const uint32_t record : mend.records) {
      // Go moves to the collected record number and Delete removes that record; the code's first
      // record in key order is never among them.
      ok = ok && !FailureInjection::Step() && slot.table->Go(record) == dbase::kSuccess &&
           slot.table->Delete() == dbase::kSuccess;
    }
    // The index is built anew without the deleted records.
    CloseSlot(slot);
    ok = ok && !FailureInjection::Step() &&
         InvalidateIndex(slot.path.parent_path(), TextTagSpec(slot.kind, slot.path).name) &&
         OpenSlot(slot);
  }
  if (ok) return true;

  interaction_.ShowError(
      UiText("Ein Fehler ist aufgetreten. Es werden die alten Daten "
             "wiederhergestellt",
             "Si è verificato un errore. Vengono ripristinati i dati "
             "precedenti."));
  // The tables are closed before Restore copies the files back, as they were when the backup was
  // made.
  for (Mend& mend : mends) CloseSlot(*mend.slot);
  bool reopened = backup.Restore();
  for (Mend& mend : mends) reopened = OpenSlot(*mend.slot) && reopened;
  if (!reopened) interaction_.ShowError(UiText("Fehler beim Öffnen", "Errore in apertura"));
  return false;
}

// Runs work with a backup of the kind's main archive around it, and puts the files back when work
// returns false. When the main slot is not open, work runs with no backup at all.
bool TTextDB::RunWithBackup(TextKind kind, const std::function<bool()>& work) {
  TextSlot* slot = SlotOf(kind, TextTable::kMain);
  if (slot == nullptr || !slot->open) return work();
  CloseSlot(*slot);
  BackupFiles backup;
  const bool saved = !FailureInjection::Step() && backup.Make(ArchiveBackupEntries(*slot));
  // The slot is reopened whether or not the backup was made, so a failed backup still leaves the
  // table open for the caller.
  const bool reopened = OpenSlot(*slot);
  if (!saved || !reopened) {
    if (!reopened) interaction_.ShowError(UiText("Fehler beim Öffnen", "Errore in apertura"));
    return false;
  }
  if (work()) return true;
  CloseSlot(*slot);
  const bool restored = backup.Restore();
  if (!restored || !OpenSlot(*slot)) {
    interaction_.ShowError(UiText("Fehler beim Öffnen", "Errore in apertura"));
  }
  return false;
}

// Reports the kind's repeated codes and deletes the extra records when the archive may be edited
// and the user agrees. Returns kNone with no repeats, kLeft when they stay, kFailed when the
// repair failed, and kRepaired otherwise.
TTextDB::DuplicateCheck TTextDB::CheckDuplicates(TextKind kind) {
  const std::vector<std::string> codes = DuplicateCodes(kind);
  if (codes.empty()) return DuplicateCheck::kNone;
  const TextPair name = TextKindName(kind);
  const std::string report =
      UiText("Fehler in der Datei der " + name.german +
                 ". Folgende Positionen sind mehrmals vorhanden, gelesen wird jeweils nur der "
                 "erste Eintrag: ",
             "Errore nell'archivio dei " + name.italian +
                 ". Le seguenti posizioni sono presenti più volte, viene letta solo la prima "
                 "registrazione: ") +
      CodeList(codes) + ".";
  if (!MayEdit(kind)) {
    interaction_.ShowWarning(
        report + "\n" +
        UiText("Die Datei kann jetzt nicht bereinigt werden: sie ist auch von einem anderen "
               "Benutzer geöffnet oder darf in dieser Konfiguration nicht bearbeitet werden.",
               "L'archivio non può essere corretto ora: è aperto anche da un altro utente "
               "oppure in questa configurazione non può essere modificato."));
    return DuplicateCheck::kLeft;
  }
  if (!interaction_.Confirm(
          report + "\n" +
              UiText("Sollen die überzähligen Einträge gelöscht werden? Vorher wird eine "
                     "Sicherheitskopie der Datei angelegt.",
                     "Cancellare le registrazioni superflue? Prima viene creata una copia di "
                     "sicurezza dell'archivio."),
          true)) {
    // A refusal returns the same kLeft as an archive that may not be edited.
    return DuplicateCheck::kLeft;
  }
  if (!RepairDuplicates(kind)) return DuplicateCheck::kFailed;
  const TextSlot* slot = SlotOf(kind, TextTable::kMain);
  interaction_.ShowInformation(
      UiText("Die überzähligen Einträge wurden gelöscht. Die Sicherheitskopie: ",
             "Le registrazioni superflue sono state cancellate. La copia di sicurezza: ") +
      slot->path.string() + "_bck.dbf");
  return DuplicateCheck::kRepaired;
}

}  // namespace valmor::store
