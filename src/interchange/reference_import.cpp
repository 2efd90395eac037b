/*
 * Imports a reference price list from a workbook's first sheet into the standard text archive.
 * ImportReferencePrices refuses the run when the sheet or the archive is missing, a row is faulty
 * or the archive may not be edited, all before any file is touched. Only then does it back up
 * every archive file and write the entries one by one. A failed write runs PutBack, which closes
 * the tables, restores the backups and reopens them. Every path out of ImportReferencePrices ends
 * with ShowEnd.
 */
#include "interchange/reference_import.h"

#include <algorithm>
#include <cctype>

#include "foundation/active_code_structure.h"
#include "platform/sheet/xls_reader.h"
#include "platform/sheet/xlsx_reader.h"
#include "store/backup_files.h"

namespace valmor::interchange {
namespace {

namespace fs = std::filesystem;
using store::TextKind;
using store::TextTable;

constexpr size_t kProblemsShown = 40;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void ShowProblems(const std::vector<ReferenceProblem>& problems, Interaction& ui) {
  std::string german = "Die Richtpreise können nicht eingelesen werden:";
  std::string italian = "Il prezzario non può essere importato:";
  // At most 40 faulty rows are listed; e.g. 45 problems show the first 40 and "... und 5 weitere
  // Zeilen".
  for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
    german += "\n" + problems[i].message.german;
    italian += "\n" + problems[i].message.italian;
  }
  if (problems.size() > kProblemsShown) {
    const std::string more = std::to_string(problems.size() - kProblemsShown);
    german += "\n... und " + more + " weitere Zeilen";
    italian += "\n... e altre " + more + " righe";
  }
  ui.ShowError(UiText(german, italian));
}

void ShowEnd(bool stopped, Interaction& ui) {
  ui.ShowInformation(stopped ? UiText("Import unterbrochen", "Import interrotto")
                             : UiText("Import beendet", "Import terminato"));
}

// Closes the standard texts, puts the backups back and opens them again.
bool PutBack(store::TTextDB& texts, const store::BackupFiles& backup) {
  // The paths, and whether the Italian table is open, are read before closing because the tables
  // are reopened from them after the restore.
  const fs::path main = texts.PathOf(TextKind::kStandard);
  const bool italianOpen = texts.IsOpen(TextKind::kStandard, TextTable::kItalian);
  const fs::path italian = texts.PathOf(TextKind::kStandard, TextTable::kItalian);
  texts.Close(TextKind::kStandard, TextTable::kItalian);
  texts.Close(TextKind::kStandard);
  const bool restored = backup.Restore();
  bool reopened = !texts.Open(main, TextKind::kStandard).empty();
  if (italianOpen) {
    // Open is called before the &&, so the Italian table is reopened even when the main one
    // failed; the result is true only when the restore and every reopen succeed.
    reopened = !texts.Open(italian, TextKind::kStandard, TextTable::kItalian).empty() && reopened;
  }
  return restored && reopened;
}

bool WriteEntry(store::TTextDB& texts, ReferenceMode mode, store::TText& entry, bool& skipped) {
  skipped = false;
  // Full mode writes the row's entry as it stands, replacing an existing one.
  if (mode == ReferenceMode::kFull) return texts.Write(TextKind::kStandard, entry);
  std::optional<store::TText> existing = texts.Read(entry.code, TextKind::kStandard);
  // Prices-only: a code with no entry counts as skipped, not as a failure.
  if (!existing) {
    skipped = true;
    return true;
  }
  // Only the price is copied, so the existing entry keeps its texts.
  existing->price = entry.price;
  return texts.Write(TextKind::kStandard, *existing);
}

}  // namespace

std::vector<std::pair<fs::path, fs::path>> ReferenceArchiveFiles(const store::TTextDB& texts) {
  std::vector<std::pair<fs::path, fs::path>> files;
  std::vector<fs::path> tables{texts.PathOf(TextKind::kStandard)};
  if (texts.IsOpen(TextKind::kStandard, TextTable::kItalian)) {
    tables.push_back(texts.PathOf(TextKind::kStandard, TextTable::kItalian));
  }
  for (const fs::path& table : tables) {
    // The table, its memo file, index and index marker: every file of its
    // folder named like the table, whatever the extension.
    const std::string stem = Lower(table.filename().string());
    std::error_code error;
    // With the error_code overload, a folder that cannot be read yields no entries instead of
    // throwing.
    for (const auto& item : fs::directory_iterator(table.parent_path(), error)) {
      if (!item.is_regular_file()) continue;
      const std::string name = item.path().filename().string();
      const size_t dot = name.find('.');
      if (dot == std::string::npos || Lower(name.substr(0, dot)) != stem) continue;
      files.emplace_back(item.path(), item.path().parent_path() /
                                          (name.substr(0, dot) + std::string(store::kBackupSuffix) +
                                           name.substr(dot)));
    }
  }
  return files;
}

sheet::ReadResult ReadReferenceWorkbook(const fs::path& path) {
  // The extension is compared in lower case, so ".XLS" also goes to the legacy reader; any other
  // extension, or none, is read as xlsx.
  if (Lower(path.extension().string()) == ".xls") return sheet::ReadXls(path);
  return sheet::ReadXlsx(path);
}

ReferenceImportResult ImportReferencePrices(const sheet::Workbook& workbook, ReferenceMode mode,
                                            store::TTextDB& texts, Interaction& ui,
                                            const StopRequest& stopRequest) {
  ReferenceImportResult result;
  // No sheet or no open standard texts: the run stops with only the end message.
  if (workbook.SheetCount() == 0 || !texts.IsOpen(TextKind::kStandard)) {
    result.stopped = true;
    ShowEnd(true, ui);
    return result;
  }
  ReferenceRows rows =
      ReadReferenceRows(workbook.SheetAt(0), mode, texts.EuroOf(TextKind::kStandard));
  result.skipped = rows.skipped;
  if (!rows.problems.empty()) {
    result.problems = std::move(rows.problems);
    result.stopped = true;
    ShowProblems(result.problems, ui);
    ShowEnd(true, ui);
    return result;
  }
  if (!texts.MayEdit(TextKind::kStandard)) {
    ui.ShowWarning(
        UiText("Das Textarchiv wird auch von einem anderen Benutzer verwendet. Es kann "
               "daher nicht verändert werden!",
               "I testi vengono usati anche da un altro utente. Essi non possono "
               "essere modificati"));
    result.stopped = true;
    ShowEnd(true, ui);
    return result;
  }

  store::BackupFiles backup;
  std::vector<store::BackupFiles::Entry> entries;
  for (auto& [original, copy] : ReferenceArchiveFiles(texts)) entries.push_back({original, copy});
  // A true FailureInjection::Step() is handled like a failed backup here and like a failed write
  // in the loop.
  if (store::FailureInjection::Step() || !backup.Make(std::move(entries))) {
    ui.ShowError(UiText("Die Sicherheitskopie des Textarchivs kann nicht angelegt werden",
                        "Impossibile creare la copia di sicurezza dei testi"));
    result.stopped = true;
    ShowEnd(true, ui);
    return result;
  }

  // Progress runs up to the last entry's row number and steps by row number, not by entry count;
  // with no entries it runs to 0.
  const int lastRow = rows.entries.empty() ? 0 : rows.entries.back().row;
  ui.ProgressStart(UiText("Import der Richtpreise", "Import del prezzario"), lastRow);
  for (ReferenceEntry& entry : rows.entries) {
    // Stopping needs a stopRequest that is set and returns true, and a confirmed question whose
    // default is no; entries written before stay.
    if (stopRequest && stopRequest() &&
        ui.Confirm(UiText("Unterbrechen?", "Interrompere?"), true,
                   Interaction::DefaultAnswer::kNo)) {
      result.stopped = true;
      break;
    }
    ui.SetStatusText(CodeToDisplay(entry.text.code));
    ui.ProgressStep(entry.row);
    ui.LetPendingMessagesRun();
    bool skipped = false;
    if (store::FailureInjection::Step() || !WriteEntry(texts, mode, entry.text, skipped)) {
      const bool back = PutBack(texts, backup);
      ui.ProgressEnd();
      ui.ShowError(back ? UiText("Zeile " + std::to_string(entry.row) + ": der Eintrag \"" +
                                     CodeToDisplay(entry.text.code) +
                                     "\" kann nicht geschrieben werden. Das Textarchiv wurde "
                                     "wiederhergestellt.",
                                 "Riga " + std::to_string(entry.row) + ": la voce \"" +
                                     CodeToDisplay(entry.text.code) +
                                     "\" non può essere scritta. I testi sono stati ripristinati.")
                        : UiText("Das Textarchiv konnte nicht wiederhergestellt werden",
                                 "Impossibile ripristinare i testi"));
      // written goes to 0 whatever the restore's outcome; restored tells whether the archive is
      // back in its backed-up state.
      result.written = 0;
      result.stopped = true;
      result.restored = back;
      ShowEnd(true, ui);
      return result;
    }
    if (skipped) {
      ++result.skipped;
    } else {
      ++result.written;
    }
  }
  // A stop on request also ends here, and the end message then reads "Import unterbrochen".
  ui.ProgressEnd();
  ui.SetStatusText("");
  ShowEnd(result.stopped, ui);
  return result;
}

}  // namespace valmor::interchange
