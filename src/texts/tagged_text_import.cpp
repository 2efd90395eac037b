/*
 * Imports a tagged text file into the standard texts being edited. ImportTaggedFile only reads the
 * file and hands its bytes to ImportTaggedBytes. That function checks that the archive may change
 * and uses the tagged format's code structure, then makes that structure active through
 * KeyFormatGuard while it parses. It shows the parse problems, then writes each entry as a
 * store::TText and steps progress by byte offset on a 0 to 1000 scale. Before each entry it asks
 * the interrupt callback, and a failed write ends the loop.
 */
#include "texts/tagged_text_import.h"

#include <algorithm>
#include <climits>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/files/file_ops.h"
#include "texts/catalogue_messages.h"

namespace valmor::texts {
namespace {

// Makes the file's code structure active for the lifetime of the guard.
class KeyFormatGuard {
 public:
  // The constructor saves the active structure before it sets the new one, so the destructor can
  // put it back; an empty saved descriptor means none was active, and then the structure is
  // cleared rather than set.
  explicit KeyFormatGuard(std::string_view descriptor) : previous_(GetKeyFormat()) {
    SetKeyFormat(descriptor);
  }
  ~KeyFormatGuard() {
    if (previous_.empty()) {
      ClearKeyFormat();
    } else {
      SetKeyFormat(previous_);
    }
  }
  // Copying is deleted so that only one guard restores the saved structure.
  KeyFormatGuard(const KeyFormatGuard&) = delete;
  KeyFormatGuard& operator=(const KeyFormatGuard&) = delete;

 private:
  std::string previous_;
};

// Lists at most 30 problems, one per line as "Zeile n: message" in the UI language, then a count
// of the rest; for example, 42 problems give 30 lines and "... und weitere 12".
std::string ProblemReport(const std::vector<TaggedProblem>& problems) {
  std::string report;
  const size_t shown = std::min<size_t>(problems.size(), 30);
  for (size_t i = 0; i < shown; ++i) {
    report += UiText("Zeile ", "Riga ") + std::to_string(problems[i].line) + ": " +
              UiText(problems[i].message) + "\n";
  }
  if (shown < problems.size()) {
    report += UiText("... und weitere ", "... e altre ") + std::to_string(problems.size() - shown);
  }
  return report;
}

// Maps a byte offset onto the 1000 steps given to ProgressStart, using long long arithmetic;
// offset 250 of size 1000 gives 250. A size of zero or less gives 0 instead of dividing by zero.
int ProgressOf(long long offset, long long size) {
  return size <= 0 ? 0 : static_cast<int>(offset * 1000 / size);
}

}  // namespace

TaggedImportResult ImportTaggedBytes(CatalogueEditing& editing, store::TTextDB& texts,
                                     std::string_view bytes, Interaction& ui,
                                     const InterruptCheck& interrupted) {
  TaggedImportResult result;
  result.opened = true;
  // opened is already true here, so a refusal reports a readable file with nothing written.
  if (!editing.CheckMayChange()) return result;
  // The file's codes mean something only in its own structure.
  if (texts.Structure(editing.Edited()) != kTaggedFileKeyFormat) {
    ui.ShowWarning(UiText("Die Texte haben eine andere Kode-Struktur",
                          "I testi usano un codice con struttura diversa"));
    return result;
  }
  // The guard lives until return, so the parsing, every CodeToDisplay and every write below run
  // under the file's structure, and the previous structure comes back on every exit path.
  KeyFormatGuard structure(kTaggedFileKeyFormat);
  const TaggedFile file = ReadTaggedFile(bytes);
  result.problems = static_cast<int>(file.problems.size());
  // Problems are shown before anything is written, and the valid entries are imported anyway.
  if (!file.problems.empty()) ui.ShowError(ProblemReport(file.problems));

  const bool euro = editing.ArchiveIsEuro();
  ui.ProgressStart(UiText("Importieren", "Importare"), 1000);
  for (const TaggedEntry& entry : file.entries) {
    // The loop ends only when a callback is given, it reports a request, and the user confirms;
    // any other answer goes on with this entry.
    if (interrupted && interrupted() && ui.Confirm(UiText(InterruptQuestion()), false)) {
      result.interrupted = true;
      break;
    }
    store::TText text;
    text.code = entry.code;
    text.fullGerman = entry.german;
    text.fullItalian = entry.italian;
    text.unitGerman = entry.unitGerman;
    text.unitItalian = entry.unitItalian;
    // Prices in the file are in lire and are converted for the archive's currency, which is also
    // stored on the text.
    text.price = ToCurrency(false, euro, entry.priceLire);
    text.euro = euro;
    text.headingGerman = entry.withShortText;
    text.headingItalian = entry.withShortText;
    // Both record numbers are kFindOrAppend, so the store looks for the code's record or appends
    // one; this is how an entry already present gets overwritten.
    text.recordNumber = store::kFindOrAppend;
    text.italianRecordNumber = store::kFindOrAppend;
    ui.SetStatusText(CodeToDisplay(entry.code));
    // A failed write stops the import, but progress is still ended and the done message still
    // shown; written counts only successful writes.
    if (!texts.Write(editing.Edited(), text)) break;
    ++result.written;
    // Progress follows the bytes read up to the entry's end, not the number of entries.
    ui.ProgressStep(ProgressOf(entry.endOffset, file.size));
  }
  ui.ProgressEnd();
  ui.ShowInformation(UiText(ImportDoneMessage()));
  return result;
}

TaggedImportResult ImportTaggedFile(CatalogueEditing& editing, store::TTextDB& texts,
                                    const std::filesystem::path& file, Interaction& ui,
                                    const InterruptCheck& interrupted) {
  // If the file cannot be read, a default result is returned, with opened false and nothing
  // written.
  const auto bytes = files::ReadWholeFile(file);
  if (!bytes) {
    ui.ShowError(UiText("Fehler beim Öffnen der Datei", "Errore in apertura del file"));
    return {};
  }
  return ImportTaggedBytes(editing, texts, *bytes, ui, interrupted);
}

}  // namespace valmor::texts
