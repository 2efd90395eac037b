// TMassenDB: the safety-cost list of the open project (slot 0).
#include <algorithm>
#include <cstdio>

#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/files/file_ops.h"
#include "platform/interaction/interaction.h"
#include "store/backup_files.h"
#include "store/massen_db.h"
#include "store/massen_slot.h"
#include "store/store_codes.h"
#include "store/text_bytes.h"

namespace valmor::store {

namespace fs = std::filesystem;

namespace {

// Name of the list file inside the project folder, taken through ResolveExisting for both reading
// and writing.
constexpr const char* kSafetyFile = "sicherheit";

// A code as the list holds it: storage form without trailing blanks, its
// leading blanks kept (levels without zero fill).
std::string EntryCode(std::string_view code) {
  // When the active structure has no positive storage length, the code passes to StoredCode as
  // given.
  const int length = ActiveCodeStructure().format().StorageLength();
  return StoredCode(length > 0 ? StorageKey(code, length) : std::string(code));
}

std::string Format(const char* pattern, const std::string& code, int variant) {
  char buffer[512];
  // Patterns take the code (%s) first and the variant (%d) second; snprintf cuts the result to 511
  // characters.
  std::snprintf(buffer, sizeof buffer, pattern, code.c_str(), variant);
  return buffer;
}

}  // namespace

bool TMassenDB::LoadSafetyList() {
  // The list and its changed flag are reset before reading. With no readable file the project
  // simply has an empty list, and loading still succeeds.
  safety_.clear();
  safetyChanged_ = false;
  const fs::path file = files::ResolveExisting(slots_[0]->folder / kSafetyFile);
  const std::optional<std::string> bytes = files::ReadWholeFile(file);
  if (!bytes) return true;
  ParsedSafetyList parsed = ParseSafetyList(*bytes);
  // An old-form file becomes a conversion, and the conversion's result is what loading returns.
  if (parsed.form == ParsedSafetyList::Form::kOld) return ConvertOldSafetyList(parsed);
  safety_ = std::move(parsed.entries);
  return true;
}

bool TMassenDB::SaveSafetyList() {
  // There is nothing to write while unchanged or while slot 0 is closed. The flag is cleared only
  // after a successful atomic write, so a failed write stays pending.
  if (!safetyChanged_ || !slots_[0]->open) return true;
  const fs::path file = files::ResolveExisting(slots_[0]->folder / kSafetyFile);
  if (!files::WriteFileAtomically(file, FormatSafetyList(safety_))) return false;
  safetyChanged_ = false;
  return true;
}

void TMassenDB::SafetyListChanged() {
  safetyChanged_ = true;
  // Written at once, so that an abnormal end of the program keeps the list;
  // a failed write is tried again at the next change and on closing.
  SaveSafetyList();
}

bool TMassenDB::ConvertOldSafetyList(const ParsedSafetyList& parsed) {
  MassenSlot& slot = *slots_[0];
  // Refusing leaves the list empty and reports failure.
  if (!interaction_.Confirm(
          UiText("Das Projekt hat die alte Version der Sicherheitskosten. Das Programm "
                 "konvertiert zur neuen, kompatiblen, Version. Eine Sicherheitskopien wird "
                 "angelegt. Wollen Sie fortfahren?",
                 "Il progetto ha ancora la vecchia versione della gestione delle spese di "
                 "sicurezza. Il programma la converte a quella nuova e compatibile. Viene creata "
                 "un copia di sicurezza. Desidera continuare?"),
          true)) {
    return false;
  }
  const fs::path file = files::ResolveExisting(slot.folder / kSafetyFile);
  // The table is closed so its files and the old list can be copied as backups (the list as
  // "bck_sicherheit"), then reopened before any position is written.
  CloseSlot(slot);
  BackupFiles backup;
  std::vector<BackupFiles::Entry> entries = MassenBackupEntries(slot.folder);
  entries.push_back({file, slot.folder / "bck_sicherheit"});
  if (!backup.Make(entries) || !OpenSlot(slot)) return false;

  // First pass: the entries come only from the variant-0 section, each numbered 0 until the second
  // pass gives it a line number.
  for (const OldSafetySection& section : parsed.sections) {
    if (section.variant != 0) continue;
    for (const OldSafetyLine& line : section.lines) {
      safety_.push_back({0, EntryCode(line.code), line.amount});
    }
  }
  // Second pass: each line with a non-zero amount becomes a position in its section's variant.
  // Each line also sets the number of the matching entry, so a later section overwrites numbers
  // set by an earlier one.
  for (const OldSafetySection& section : parsed.sections) {
    const int variant = section.variant;
    int lineNumber = 0;
    for (const OldSafetyLine& line : section.lines) {
      // Counted before the range check, so numbering follows the line's place in its section,
      // skipped lines included.
      ++lineNumber;
      if (variant < 0 || variant > kMaxVariant) continue;
      if (line.amount != 0) {
        const std::string code = EntryCode(line.code);
        if (Exists(code, variant)) {
          interaction_.ShowInformation(
              Format(UiText("Die Position %s in Variante %d ist schon vorhanden. Die entsprechende "
                            "Sicherheistkosten-Position wird nicht eingefugt.",
                            "La voce %s in variante %d è già presente. La voce dalle spese di "
                            "sicurezza non viene inserita.")
                         .c_str(),
                     CodeToDisplay(code), variant));
        } else {
          TMassen position;
          position.code = code;
          position.variant = variant;
          position.price = ToCurrency(true, slot.euro, line.amount);
          position.quantity = line.quantity.value_or(1);
          char formula[64];
          // The single calculation line restates the quantity, e.g. 1 gives "=1.00" and 2.5 gives
          // "=2.50".
          std::snprintf(formula, sizeof formula, "=%.2f", position.quantity);
          position.lines = {formula};
          position.recordNumber = kAppendRecord;
          if (!Write(position)) {
            interaction_.ShowError(
                Format(UiText("Fehler beim Einfügen der Position %s in Variante %d.",
                              "Errore durante la scrittura della voce %s in variante %d")
                           .c_str(),
                       CodeToDisplay(code), variant));
          }
        }
      }
      const int index = SafetyFind(line.code);
      if (index >= 0) safety_[index].number = lineNumber;
    }
  }
  // Stable, so entries whose number stays 0 keep their read order at the front.
  std::stable_sort(safety_.begin(), safety_.end(),
                   [](const SafetyEntry& a, const SafetyEntry& b) { return a.number < b.number; });
  SafetyListChanged();
  return true;
}

void TMassenDB::SafetyAdd(std::string_view code, double amount) {
  // One past the last entry's number, e.g. last 7 gives 8; an empty list starts at 1.
  const int number = safety_.empty() ? 1 : safety_.back().number + 1;
  safety_.push_back({number, EntryCode(code), amount});
  SafetyListChanged();
}

int TMassenDB::SafetyFind(std::string_view code) const {
  if (safety_.empty()) return -1;  // most projects: no code to convert
  const std::string wanted = EntryCode(code);
  if (TrimText(wanted).empty()) return -1;
  // A prefix match in list order: the first entry whose code begins with the wanted code is
  // returned. A code that is blank once converted never matches.
  for (size_t i = 0; i < safety_.size(); ++i) {
    if (std::string_view(safety_[i].code).starts_with(wanted)) return static_cast<int>(i);
  }
  return -1;
}

bool TMassenDB::SafetyRemove(std::string_view code, const BooksHoldingTwice& booksHoldingTwice) {
  const int index = SafetyFind(code);
  if (index < 0) return false;
  const int highest = HighestVariant(0);
  // One confirmation for each variant 0..highest that holds the position; any refusal stops with
  // the list unchanged.
  for (int variant = 0; variant <= highest; ++variant) {
    if (!Exists(code, variant)) continue;
    if (!interaction_.Confirm(
            UiText("Die Position wird in einer der Variante verwendet: soll sie trotzdem "
                   "gelöscht werden?",
                   "La posizione è usata in una delle varianti: deve essere cancellata lo "
                   "stesso?"),
            true)) {
      return false;
    }
  }
  // A callback passed in takes precedence over the stored one; with neither, no book is checked.
  const BooksHoldingTwice& books = booksHoldingTwice ? booksHoldingTwice : booksHoldingTwice_;
  if (books) {
    // One confirmation for each book the callback reports for the code.
    for (size_t n = books(EntryCode(code)).size(); n > 0; --n) {
      if (!interaction_.Confirm(
              UiText("Die Position wird in einem der Maßbücher verwendet: soll sie trotzdem "
                     "gelöscht werden?",
                     "La posizione è usata in uno dei libretti delle misure: deve essere "
                     "cancellata lo stesso?"),
              true)) {
        return false;
      }
    }
  }
  safety_.erase(safety_.begin() + index);
  SafetyListChanged();
  return true;
}

void TMassenDB::SafetySet(int number, std::string_view code, double amount) {
  const int index = SafetyFind(code);
  // Only an existing entry is replaced; an unknown code changes nothing. The list is then sorted
  // again by its new number.
  if (index < 0) return;
  safety_[index] = {number, EntryCode(code), amount};
  std::stable_sort(safety_.begin(), safety_.end(),
                   [](const SafetyEntry& a, const SafetyEntry& b) { return a.number < b.number; });
  SafetyListChanged();
}

bool TMassenDB::SafetyRecode(std::string_view oldCode, std::string_view newCode) {
  const int index = SafetyFind(oldCode);
  // Fails when the old code is not listed or the new code already finds an entry under the prefix
  // rule.
  if (index < 0 || SafetyFind(newCode) >= 0) return false;
  safety_[index].code = EntryCode(newCode);
  SafetyListChanged();
  return true;
}

std::string TMassenDB::SafetyLabel(std::string_view code) const {
  const int index = SafetyFind(code);
  // Number 3 gives "SIC 3"; an unlisted code gives an empty label.
  return index < 0 ? std::string() : "SIC " + std::to_string(safety_[index].number);
}

int TMassenDB::SafetyCount() const { return static_cast<int>(safety_.size()); }

std::optional<SafetyEntry> TMassenDB::SafetyEntryAt(int index) const {
  if (index < 0 || index >= SafetyCount()) return std::nullopt;
  return safety_[index];
}

std::optional<SafetyEntry> TMassenDB::SafetyEntryByNumber(int number) const {
  for (const SafetyEntry& entry : safety_) {
    if (entry.number == number) return entry;
  }
  return std::nullopt;
}

double TMassenDB::SafetyAmountOf(std::string_view code) const {
  const int index = SafetyFind(code);
  return index < 0 ? 0 : safety_[index].amount;
}

double TMassenDB::SafetyVariantTotal(int variant) {
  double total = 0;
  // Iterates over a copy, so the loop does not depend on safety_ staying as it is during the Total
  // calls.
  for (const SafetyEntry& entry : std::vector<SafetyEntry>(safety_)) {
    total += Total(entry.code, variant, 0);
  }
  return total;
}

bool TMassenDB::SafetyAnyInVariant(int variant) {
  // Iterates over a copy for the same reason as the total above.
  for (const SafetyEntry& entry : std::vector<SafetyEntry>(safety_)) {
    if (Exists(entry.code, variant, 0)) return true;
  }
  return false;
}

const std::vector<SafetyEntry>& TMassenDB::SafetyEntries() const { return safety_; }

}  // namespace valmor::store
