// TMassenDB: new variant, delete variant and the copy to euro.
#include "foundation/formatting.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/interaction.h"
#include "store/backup_files.h"
#include "store/indexed_table.h"
#include "store/massen_db.h"
#include "store/massen_slot.h"
#include "store/text_bytes.h"

namespace valmor::store {

namespace fs = std::filesystem;

std::vector<BackupFiles::Entry> MassenBackupEntries(const fs::path& folder) {
  std::vector<BackupFiles::Entry> entries;
  const std::pair<const char*, const char*> names[] = {{"massen.dbf", "bck_massen.dbf"},
                                                       {"massen.dbt", "bck_massen.dbt"},
                                                       {"massenn.ntx", "bck_massenn.ntx"},
                                                       {"massenn.flt", "bck_massenn.flt"},
                                                       {"massenn.cgp", "bck_massen.cgp"}};
  for (const auto& [file, backup] : names) {
    // The original is resolved with ResolveExisting; the backup path is joined plainly in the same
    // folder.
    entries.push_back({files::ResolveExisting(folder / file), folder / backup});
  }
  return entries;
}

namespace {

void ShowStatus(Interaction& interaction, const char* german, const char* italian) {
  interaction.SetStatusText(UiText(german, italian));
}

}  // namespace

bool TMassenDB::NewVariant(int n) {
  MassenSlot& slot = *slots_[0];
  // Variants 0..24 only; the base price list is never created here.
  if (!slot.open || n < 0 || n >= kBasePriceList) return false;
  dbase::Table& t = *slot.table;
  const std::string letter(1, VariantLetter(n));
  // When the record at the bottom is already a sentinel, only its letter changes, and nothing is
  // appended.
  if (t.Bottom() == dbase::kSuccess && TrimText(t.StrView(slot.codice)) == kSentinelCode) {
    return t.Assign(slot.variante, letter) && t.Flush();
  }
  if (t.AppendStart() != dbase::kSuccess) return false;
  t.Blank();
  std::string code(kSentinelCode);
  // The sentinel padded with blanks to the code width, e.g. 8 characters plus 12 blanks for width
  // 20.
  code.resize(slot.codeWidth, ' ');
  bool ok = t.Assign(slot.codice, code) && t.Assign(slot.variante, letter);
  if (slot.iseuro != nullptr) ok = t.Assign(slot.iseuro, slot.euro ? "T" : "F") && ok;
  if (!ok || t.Append() != dbase::kSuccess || !t.Flush()) return false;
  // Only the appending path empties the safety-cost list and writes it at once.
  safety_.clear();
  SafetyListChanged();
  return true;
}

bool TMassenDB::RestoreBackup(BackupFiles& backup) {
  MassenSlot& slot = *slots_[0];
  // The label filter is kept across close and reopen and put back afterwards.
  const LabelFilter filter = slot.filter;
  CloseSlot(slot);
  const bool restored = backup.Restore();
  if (!restored || !OpenSlot(slot)) {
    interaction_.ShowError(UiText("Fehler beim Öffnen", "Errore in apertura"));
    return false;
  }
  slot.filter = filter;
  return true;
}

bool TMassenDB::RunWithBackup(const std::function<bool()>& work) {
  MassenSlot& slot = *slots_[0];
  if (!slot.open) return false;
  const LabelFilter filter = slot.filter;
  CloseSlot(slot);
  BackupFiles backup;
  // An injected failure counts as a failed backup. The slot is reopened either way before
  // reporting.
  const bool saved = !FailureInjection::Step() && backup.Make(MassenBackupEntries(slot.folder));
  const bool reopened = OpenSlot(slot);
  slot.filter = filter;
  if (!saved || !reopened) {
    if (!reopened) interaction_.ShowError(UiText("Fehler beim Öffnen", "Errore in apertura"));
    return false;
  }
  if (work()) return true;
  slot.filter = filter;
  // A failed work run puts back the files saved before it started.
  RestoreBackup(backup);
  return false;
}

bool TMassenDB::DeleteVariant(int variant) {
  MassenSlot& slot = *slots_[0];
  if (!slot.open || variant < 0 || variant > kMaxVariant) return false;
  ShowStatus(interaction_, "Sicherheitskopie wird angelegt", "Creazione di una copia di sicurezza");
  const LabelFilter filter = slot.filter;
  CloseSlot(slot);
  BackupFiles backup;
  if (FailureInjection::Step() || !backup.Make(MassenBackupEntries(slot.folder))) {
    if (!OpenSlot(slot)) {
      interaction_.ShowError(UiText("Fehler beim Öffnen", "Errore in apertura"));
    }
    slot.filter = filter;
    return false;
  }
  // An injected failure here skips reopening, so the slot stays closed until RestoreBackup reopens
  // it.
  const bool done =
      FailureInjection::Step() ? false : OpenSlot(slot) && DeleteVariantSteps(variant);
  interaction_.ProgressEnd();
  interaction_.SetStatusText("");
  if (done) {
    slot.filter = filter;
    return true;
  }
  interaction_.ShowError(
      UiText("Ein Fehler ist aufgetreten. Es werden die alten Daten wiederhergestellt",
             "Si è verificato un errore. Vengono ripristinati i dati precedenti."));
  slot.filter = filter;
  RestoreBackup(backup);
  return false;
}

bool TMassenDB::DeleteVariantSteps(int variant) {
  MassenSlot& slot = *slots_[0];
  dbase::Table& t = *slot.table;
  // Taken before any letter changes, so the sentinel rule below uses the variant count as it was.
  const int highest = HighestVariant(0);
  const uint32_t count = t.RecCount();
  // Walk by record number: changing letters moves records in the index.
  t.TagSelect(nullptr);
  ShowStatus(interaction_, "Löschen der Positionen", "Cancellazione delle voci");
  interaction_.ProgressStart(UiText("Löschen der Positionen", "Cancellazione delle voci"),
                             static_cast<int>(count));
  for (uint32_t r = 1; r <= count; ++r) {
    if (FailureInjection::Step() || t.Go(r) != dbase::kSuccess) return false;
    interaction_.ProgressStep(static_cast<int>(r));
    interaction_.LetPendingMessagesRun();
    // Deleted records and records of other variants are left alone.
    if (t.Deleted() || VariantOfLetter(t.Char(slot.variante)) != variant) continue;
    if (TrimText(t.StrView(slot.codice)) == kSentinelCode) {
      // A sentinel of a lower variant stays untouched. The highest variant's sentinel is
      // relabelled one letter down, e.g. 'D' becomes 'C' when variant 3 goes. For variant 0 it is
      // deleted with the rest.
      if (variant != highest) continue;
      if (variant > 0) {
        if (!t.Assign(slot.variante, std::string(1, VariantLetter(variant - 1)))) return false;
        continue;
      }
    }
    if (t.Delete() != dbase::kSuccess) return false;
  }
  // Later variants move down one letter, e.g. deleting 2 turns 'E' (4) into 'D' (3).
  if (variant < highest) {
    ShowStatus(interaction_, "Verschieben der Varianten", "Spostare le varianti");
    for (uint32_t r = 1; r <= count; ++r) {
      if (FailureInjection::Step() || t.Go(r) != dbase::kSuccess) return false;
      interaction_.ProgressStep(static_cast<int>(r));
      interaction_.LetPendingMessagesRun();
      if (t.Deleted()) continue;
      const int of = VariantOfLetter(t.Char(slot.variante));
      // The base price list keeps its number whatever variant goes.
      if (of <= variant || of == kBasePriceList) continue;
      if (!t.Assign(slot.variante, std::string(1, VariantLetter(of - 1)))) return false;
    }
  }
  ShowStatus(interaction_, "Kompaktieren der Datei", "Compattamento dell'archivio");
  // Pack drops the deleted records. The index is then invalidated and its .cgp file removed before
  // reopening.
  if (FailureInjection::Step() || t.Pack() != dbase::kSuccess) return false;
  CloseSlot(slot);
  if (FailureInjection::Step()) return false;
  InvalidateIndex(slot.folder, "MASSENN");
  files::DeleteFileIfExists(files::ResolveExisting(slot.folder / "massenn.cgp"));
  if (FailureInjection::Step()) return false;
  return OpenSlot(slot);
}

bool TMassenDB::CopyToEuro(const fs::path& sourceFolder, const fs::path& targetFolder) {
  // Both slots must be closed, since the copy uses slot 0 as the source and slot 1 as the target.
  if (IsOpen(0) || IsOpen(1)) return false;
  const std::vector<BackupFiles::Entry> targetFiles = [&] {
    std::vector<BackupFiles::Entry> entries;
    for (const char* file :
         {"massen.dbf", "massen.dbt", "massen.cgp", "massenn.ntx", "massenn.cgp", "massenn.flt"}) {
      const fs::path original = files::ResolveExisting(targetFolder / file);
      // Each target file is backed up beside itself with ".bck_euro" appended. The backups are
      // deleted at the end whether the copy succeeded or not.
      entries.push_back({original, fs::path(original.string() + ".bck_euro")});
    }
    return entries;
  }();
  BackupFiles backup;
  if (!backup.Make(targetFiles)) {
    interaction_.ShowError(UiText("Fehler beim Anlegen", "Errore in creazione"));
    return false;
  }
  const bool done = CopyToEuroSteps(sourceFolder, targetFolder);
  interaction_.ProgressEnd();
  for (int slot = 0; slot < 2; ++slot) {
    if (slots_[slot]->open) CloseSlot(*slots_[slot]);
  }
  // A failed copy puts the target's earlier files back.
  if (!done) backup.Restore();
  for (const auto& entry : backup.Entries()) files::DeleteFileIfExists(entry.backup);
  return done;
}

bool TMassenDB::CopyToEuroSteps(const fs::path& sourceFolder, const fs::path& targetFolder) {
  MassenSlot& source = *slots_[0];
  MassenSlot& target = *slots_[1];
  interaction_.SetStatusText(UiText("Öffnen Datei: ", "Apertura di ") + sourceFolder.string());
  // The source is only read: its safety-cost list stays as it is.
  source.folder = sourceFolder;
  // The source is opened as non-euro whatever its project says; each record's own flag decides its
  // conversion below.
  source.euro = false;
  source.filter = LabelFilter();
  if (FailureInjection::Step() || !OpenSlot(source)) {
    interaction_.ShowError(UiText("Fehler beim Öffnen", "Errore in apertura"));
    return false;
  }
  interaction_.SetStatusText(UiText("Anlegen Datei: ", "Creazione di ") + targetFolder.string());
  target.folder = targetFolder;
  target.euro = true;
  target.filter = LabelFilter();
  if (FailureInjection::Step() || !Create(targetFolder / "massen", true) ||
      FailureInjection::Step() || !OpenSlot(target)) {
    interaction_.ShowError(UiText("Fehler beim Anlegen", "Errore in creazione"));
    return false;
  }
  interaction_.SetStatusText(UiText("Kopie Massenberechnungen", "Copiatura dei computi"));
  dbase::Table& from = *source.table;
  dbase::Table& to = *target.table;
  interaction_.ProgressStart(UiText("Kopie Massenberechnungen", "Copiatura dei computi"),
                             static_cast<int>(from.RecCount()));
  int done = 0;
  // In key order from the very first record: codes may begin with blanks.
  for (int rc = from.Top(); rc == dbase::kSuccess && !from.Eof(); rc = from.Skip(1)) {
    const std::string memo = from.MemoStr(source.formule);
    // A record counts as euro only when the field exists and holds 'T', so old-layout records
    // count as non-euro.
    const bool recordEuro = source.iseuro != nullptr && from.Char(source.iseuro) == 'T';
    bool ok = !FailureInjection::Step() && to.AppendStart() == dbase::kSuccess;
    if (ok) {
      to.Blank();
      // Only the price is converted, from the record's currency to euro. The quantity is copied as
      // it is, every target record is marked 'T', and the code loses only its trailing blanks.
      ok = to.Assign(target.codice, TrimTextRight(from.StrView(source.codice))) &&
           to.AssignDouble(target.preis, ToCurrency(recordEuro, true, from.Double(source.preis))) &&
           to.AssignDouble(target.qnttot, from.Double(source.qnttot)) &&
           to.Assign(target.iseuro, "T") &&
           to.Assign(target.variante, std::string(1, from.Char(source.variante))) &&
           to.Assign(target.cformula, TrimText(from.StrView(source.cformula)));
      // The memo is written only when the source has one.
      if (ok && !memo.empty()) ok = to.MemoAssign(target.formule, memo);
      ok = ok && to.Append() == dbase::kSuccess;
    }
    // The first failed record ends the copy, and CopyToEuro then restores the target.
    if (!ok) {
      interaction_.ShowError(UiText("Fehler beim Schreiben", "Errore in scrittura"));
      return false;
    }
    interaction_.ProgressStep(++done);
    interaction_.LetPendingMessagesRun();
  }
  return to.Flush();
}

}  // namespace valmor::store
