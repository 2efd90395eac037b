/*
 * Deletes one progress statement through the msbu and regie stores. The work is guarded by a
 * ToolBackup of their files in the accounting folder and by the list of file names taken
 * beforehand. The book goes first; if either list deletion then fails, putBack closes the stores,
 * restores the backup, deletes added files and reopens the stores in their former euro modes.
 * After success it reads the description file and warns of stored totals numbered from the deleted
 * statement on, which StoredTotalsFrom finds and StaleTotalsMessage words.
 */
#include "tools/statement_deletion.h"

#include <algorithm>

#include "foundation/bilingual.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/interaction/interaction.h"
#include "platform/profile/profile_file.h"
#include "store/backup_files.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"
#include "tools/file_move.h"
#include "tools/tool_backup.h"

namespace valmor::tools {

namespace fs = std::filesystem;
using store::FailureInjection;

namespace {

// The numbers k >= `from` of the keys "<stem><k>" of `section`, ascending.
std::vector<int> NumbersFrom(const ProfileFile& file, const char* section, std::string_view stem,
                             int from) {
  std::vector<int> numbers;
  for (const std::string& key : file.Keys(section)) {
    // The key must be longer than the stem and begin with it, ignoring case. "total" passes this
    // check but fails on its letters below.
    if (key.size() <= stem.size() || !files::EqualsIgnoreCase(key.substr(0, stem.size()), stem)) {
      continue;
    }
    int n = 0;
    bool digits = true;
    for (char c : key.substr(stem.size())) {
      // The n > 100000 check stops before n * 10 can overflow an int, and such keys are skipped.
      // "tot12" gives 12.
      if (c < '0' || c > '9' || n > 100000) {
        digits = false;
        break;
      }
      n = n * 10 + (c - '0');
    }
    // Duplicates are possible because "tot3", "TOT3" and "tot03" all give 3.
    if (digits && n >= from && std::find(numbers.begin(), numbers.end(), n) == numbers.end()) {
      numbers.push_back(n);
    }
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string NumberList(const std::vector<int>& numbers) {
  std::string text;
  // {3, 4, 7} gives "3, 4, 7".
  for (int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

}  // namespace

StaleStoredTotals StoredTotalsFrom(const ProfileFile& description, int statement) {
  return {NumbersFrom(description, "sal", "tot", statement),
          NumbersFrom(description, "anw", "betrag", statement)};
}

std::string StaleTotalsMessage(const StaleStoredTotals& stale, int statement) {
  // An empty text for nothing stale, so no warning is worded.
  if (stale.Empty()) return {};
  std::string german = "Die gespeicherten Beträge folgender Nummern beziehen sich auf die "
                       "Nummerierung vor dem Löschen des " +
                       std::to_string(statement) + ". Baufortschritts:";
  std::string italian = "I totali memorizzati dei seguenti numeri si riferiscono alla "
                        "numerazione precedente alla cancellazione del " +
                        std::to_string(statement) + "o S.A.L.:";
  if (!stale.statements.empty()) {
    german += "\nSummen der Baufortschritte " + NumberList(stale.statements);
    italian += "\ntotali dei S.A.L. " + NumberList(stale.statements);
  }
  if (!stale.certificates.empty()) {
    german += "\nZahlungsanweisungen " + NumberList(stale.certificates);
    italian += "\ncertificati di pagamento " + NumberList(stale.certificates);
  }
  german += "\nDrucken Sie diese Baufortschritte und Zahlungsanweisungen erneut.";
  italian += "\nRiemettere questi S.A.L. e certificati di pagamento.";
  return UiText(german, italian);
}

StatementDeletion DeleteStatement(int statement, const fs::path& accountingFolder,
                                  ToolStores& stores, Interaction& ui, const ShowTable& showTable) {
  StatementDeletion result;
  store::TMsbuDB& msbu = stores.msbu;
  store::TRegieDB& regie = stores.regie;
  // Without an open book store nothing is asked or changed, and the result stays kStopped.
  if (!msbu.IsOpen(0)) return result;
  const int count = msbu.BookCount(0);
  // Only statements 1 to the book count exist.
  if (statement < 1 || statement > count) return result;
  const std::string n = std::to_string(statement);
  if (!ui.Confirm(UiText("Bestätigen Sie das Löschen des " + n + ". Baufortschritts?",
                         "Conferma la cancellazione del " + n + "o S.A.L.?"),
                  true)) {
    return result;
  }
  const auto show = [&](const char* german, const char* italian) {
    if (showTable) showTable(UiText(german, italian));
  };

  result.outcome = ToolOutcome::kFailed;
  // Taken before the backup is made, so the cleanup calls also remove the ".bck_tool" copies.
  const std::vector<std::string> filesBefore = FileNamesIn(accountingFolder);
  ToolBackup backup;
  if (FailureInjection::Step() ||
      !backup.Make(accountingFolder,
                   {"massbuch.dbf", "massbuch.dbt", "msbuk1.ntx", "msbuk1.flt", "msbuk1.cgp",
                    "msbuk2.ntx", "msbuk2.flt", "msbuk2.cgp", "regp.dbf", "regp.dbt", "regp.ntx",
                    "regp.flt", "regp.cgp", "regm.dbf", "regm.dbt", "regm.ntx", "regm.flt",
                    "regm.cgp"})) {
    ui.ShowError(UiText("Fehler beim Anlegen der Sicherheitskopie",
                        "Errore nella creazione della copia di sicurezza"));
    return result;
  }

  show("Maßbuch", "Libretto delle misure");
  if (!msbu.DeleteBook(statement, count, ui)) {
    // Only files created since are removed here; the backup is not restored at this point.
    DeleteFilesAddedSince(accountingFolder, filesBefore);
    show("", "");
    return result;
  }
  // Once the book is gone, a failing list puts the book back as well.
  const bool euroBooks = msbu.Euro(0);
  const bool dayworkOpen = regie.IsOpen(store::kDayworkSlot);
  const bool rentalOpen = regie.IsOpen(store::kRentalSlot);
  const bool euroDaywork = dayworkOpen && regie.Euro(store::kDayworkSlot);
  const bool euroRental = rentalOpen && regie.Euro(store::kRentalSlot);
  const auto putBack = [&] {
    // All stores are closed before their files are restored, and reopened afterwards.
    msbu.Close(0);
    regie.Close(store::kDayworkSlot);
    regie.Close(store::kRentalSlot);
    backup.Restore();
    DeleteFilesAddedSince(accountingFolder, filesBefore);
    msbu.Open(accountingFolder, euroBooks, 0);
    // A list slot is reopened only if it was open before; the book store is always reopened.
    if (dayworkOpen) regie.Open(accountingFolder, euroDaywork, store::kDayworkSlot);
    if (rentalOpen) regie.Open(accountingFolder, euroRental, store::kRentalSlot);
    show("", "");
    // Returns the result still marked kFailed.
    return result;
  };
  show("Regielisten", "Lavori in economia");
  if (FailureInjection::Step() ||
      (dayworkOpen && !regie.DeleteStatementLists(statement, count, ui, store::kDayworkSlot))) {
    return putBack();
  }
  show("Mieten", "Libretto dei noli");
  if (FailureInjection::Step() ||
      (rentalOpen && !regie.DeleteStatementLists(statement, count, ui, store::kRentalSlot))) {
    return putBack();
  }
  show("", "");
  result.outcome = ToolOutcome::kDone;

  // A statement below the count had later ones, and these are now renumbered.
  if (statement < count) {
    ui.ShowInformation(UiText("Löschung beendet. WICHTIG: die Dokumente der nachfolgenden "
                              "Baufortschritte müssen erneut gedruckt werden!",
                              "Cancellazione completata. IMPORTANTE: i documenti dei S.A.L. "
                              "successivi devono essere riemessi!"));
  } else {
    ui.ShowInformation(UiText("Löschung beendet.", "Cancellazione completata."));
  }
  // The description is read only after success; a stale figure exists for each matching key from
  // the deleted number on.
  const ProfileFile description(files::ResolveExisting(accountingFolder / "beschr.ini"));
  result.stale = StoredTotalsFrom(description, statement);
  if (!result.stale.Empty()) ui.ShowWarning(StaleTotalsMessage(result.stale, statement));
  return result;
}

}  // namespace valmor::tools
