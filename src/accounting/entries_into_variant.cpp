/*
 * Copies a range of book entries into positions of a variant as one run guarded by backups.
 * EntriesRun first validates the range and the label. It then walks the numbers from `from` to
 * `to` inside nested backups of the books and the positions. Each entry's references become
 * values, and its lines are appended, after optional leading lines, to the position of its code or
 * to a new position built from the entry. The counters and interrupted_ set during the walk decide
 * the reported outcome.
 */
#include "accounting/entries_into_variant.h"

#include <vector>

#include "accounting/copied_lines.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "store/backup_files.h"

namespace valmor::accounting {
namespace {

using estimate::ImportAnswer;
using estimate::ImportOutcome;

class EntriesRun {
 public:
  EntriesRun(BookContext& context, const EntriesIntoVariant& import,
             estimate::ImportQuestions& questions)
      : c_(context), import_(import), questions_(questions) {}

  EntriesIntoVariantResult Run();

 private:
  bool Valid();
  bool Walk();
  bool Copy(int number);
  std::vector<std::string> LeadingLines(int number) const;

  BookContext& c_;
  const EntriesIntoVariant& import_;
  estimate::ImportQuestions& questions_;
  EntriesIntoVariantResult result_;
  // Set only by a user interruption, so after a rollback it tells an interruption apart from a
  // failure.
  bool interrupted_ = false;
};

bool EntriesRun::Valid() {
  if (import_.to < import_.from) {
    c_.ui.Beep();
    c_.ui.SetStatusText(UiText("Erste Nr. > als letzte", "Primo numero > del finale"));
    return false;
  }
  // A non-empty label must start with '!'; an empty one adds no label line.
  if (!import_.targetLabel.empty() && import_.targetLabel.front() != '!') {
    c_.ui.ShowWarning(UiText("Kürzel ohne ! am Anfang", "Sigla non inizia con !"));
    return false;
  }
  return true;
}

std::vector<std::string> EntriesRun::LeadingLines(int number) const {
  std::vector<std::string> lines;
  if (!import_.targetLabel.empty()) lines.push_back(import_.targetLabel);
  if (!import_.title.empty()) lines.push_back(import_.title);
  // Order is label, title, then e.g. "Reg. 7" for entry 7.
  if (import_.entryNumber) lines.push_back("Reg. " + std::to_string(number));
  return lines;
}

bool EntriesRun::Copy(int number) {
  store::TMsbu entry;
  if (!c_.books.ReadEntry(import_.book, number, true, entry)) {
    // An unreadable entry counts as skipped and the walk goes on.
    ++result_.skipped;
    return true;
  }
  questions_.ShowItem(std::to_string(number) + "  " + CodeToDisplay(entry.code), "");
  if (import_.confirmEach) {
    const ImportAnswer answer =
        questions_.Ask(UiText("Messung einfügen?", "Inserire la registrazione?"));
    // Interrupting sets interrupted_ and returns false, which ends the walk and rolls back.
    if (answer == ImportAnswer::kInterrupt) return !(interrupted_ = true);
    if (answer != ImportAnswer::kYes) {
      ++result_.skipped;
      return true;
    }
  }
  // Another book than the context's: every reference becomes its value.
  BookContext other = c_;
  // Book 0 differs from import_.book unless that is 0 too, which makes EntryLinesForBook take the
  // value-replacing path.
  other.book = 0;
  const auto copied = EntryLinesForBook(other, import_.book, number);
  if (!copied) return false;
  auto position = c_.massen.Read(entry.code, import_.variant, 0, store::MassenRead::kAllLines, false);
  const bool exists = position.has_value();
  // A new position takes the entry's code and text kind, and its price converted into the
  // variant's currency; it is appended as a new record.
  if (!exists) {
    position = store::TMassen{};
    position->code = entry.code;
    position->variant = import_.variant;
    position->archiveKind = static_cast<store::TextKind>(entry.archiveKind);
    position->euro = c_.massen.Euro(0);
    position->price = ToCurrency(entry.euro, position->euro, entry.price);
    position->recordNumber = store::kAppendRecord;
  }
  for (std::string& line : LeadingLines(number)) position->lines.push_back(std::move(line));
  position->lines.insert(position->lines.end(), copied->lines.begin(), copied->lines.end());
  // The failure-injection step can fail the run here before writing; any false ends the walk and
  // the backups are restored.
  if (store::FailureInjection::Step() || !c_.massen.Write(*position)) return false;
  // Appending to an existing position and creating a new one are counted apart.
  ++(exists ? result_.appended : result_.copied);
  return true;
}

bool EntriesRun::Walk() {
  for (int number = import_.from; number <= import_.to; ++number) {
    if (questions_.Interrupted()) return !(interrupted_ = true);
    if (!Copy(number)) return false;
    c_.ui.LetPendingMessagesRun();
  }
  return true;
}

EntriesIntoVariantResult EntriesRun::Run() {
  if (!Valid()) return result_;
  bool walked = false;
  // Reading entries may refresh their stored quantities: the books are
  // kept as they were too.
  const bool kept = c_.books.RunWithBackup(c_.ui, [&] {
    return c_.massen.RunWithBackup([&] {
      walked = true;
      return Walk();
    });
  });
  if (kept) {
    result_.outcome = ImportOutcome::kCompleted;
    c_.ui.ShowInformation(UiText("Import beendet.", "Import completato."));
    return result_;
  }
  // The counters are cleared because the rollback undid every write they counted.
  result_ = {};
  if (walked && interrupted_) {
    result_.outcome = ImportOutcome::kInterrupted;
    c_.ui.ShowInformation(UiText("Import unterbrochen: das Projekt ist unverändert.",
                                 "Importazione interrotta: il progetto è invariato."));
  } else {
    result_.outcome = ImportOutcome::kFailed;
    c_.ui.ShowError(
        UiText("Fehler beim Importieren: die alten Daten sind wiederhergestellt.",
               "Errore durante l'importazione: sono stati ripristinati i dati precedenti."));
  }
  return result_;
}

}  // namespace

EntriesIntoVariantResult ImportEntriesIntoVariant(BookContext& context,
                                                  const EntriesIntoVariant& import,
                                                  estimate::ImportQuestions& questions) {
  return EntriesRun(context, import, questions).Run();
}

}  // namespace valmor::accounting
