/*
 * Finds, lists and creates the text archives below a texts folder, and opens a second archive
 * beside the edited one. Standard texts sit in "d" and special positions in "sp"; old-layout
 * standard archives also have an Italian table of the same name in the sibling "i" folder.
 * OpenOtherArchive first closes the other archives, then opens the table and, for a result
 * starting with 'O', its Italian table; on any refusal or failure it closes them all again.
 * ReadUnitsFile converts each line of a units file from the ANSI code page and splits it into two
 * index-aligned lists.
 */
#include "texts/archive_files.h"

#include "platform/codepage/code_pages.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/interaction/interaction.h"
#include "store/backup_files.h"
#include "store/text_bytes.h"
#include "texts/catalogue_messages.h"

namespace valmor::texts {

namespace fs = std::filesystem;
using store::TextKind;
using store::TextTable;

fs::path ArchiveFolder(const fs::path& textsFolder, TextKind kind) {
  // Every kind other than the two special ones, project kinds included, gets "d".
  const bool special = kind == TextKind::kSpecial || kind == TextKind::kSpecialSecond;
  return files::ResolveExisting(textsFolder / (special ? "sp" : "d"));
}

std::vector<std::string> ListArchives(const fs::path& folder, std::string_view pattern,
                                      std::string_view exclude) {
  std::vector<std::string> names;
  for (const std::string& file : files::ListFiles(folder, pattern)) {
    // A file such as abc.old.dbf gives the name abc.
    const std::string name = file.substr(0, file.find('.'));
    if (name.empty() || files::EqualsIgnoreCase(name, exclude)) continue;
    // The copies a repair keeps beside an archive are no archive to choose.
    if (store::IsBackupName(name)) continue;
    names.push_back(name);
  }
  return names;
}

TextPair ArchiveExistsMessage() {
  return {"Datei mit diesem Name schon vorhanden", "Archivio con questo nome esiste già"};
}
TextPair ArchiveCreateFailedMessage() {
  return {"Fehler beim Anlegen der Datei", "Errore nella creazione dell'archvio"};
}

NewArchiveOutcome CreateArchive(store::TTextDB& texts, const fs::path& textsFolder,
                                const NewArchiveRequest& request) {
  // The name is trimmed first, so "  abc " creates abc.dbf and a name made only of blanks fails.
  const std::string name(store::TrimText(request.name));
  if (name.empty()) return NewArchiveOutcome::kFailed;
  const bool special = request.kind == TextKind::kSpecial;
  const fs::path folder = textsFolder / (special ? "sp" : "d");
  const fs::path table = files::ResolveExisting(folder) / name;
  // Only the .dbf is checked; an existing table gives kExists and nothing is created.
  if (files::FileExists(fs::path(table).concat(".dbf"))) return NewArchiveOutcome::kExists;
  // A euro request forces the new layout, whatever newLayout says.
  const bool newLayout = request.euro || request.newLayout;
  if (!files::CreateFolders(files::ResolveExisting(folder))) return NewArchiveOutcome::kFailed;
  // Old-layout standard texts keep Italian in a second table, so the "i" folder must exist too;
  // special archives skip this.
  if (!special && !newLayout && !files::CreateFolders(files::ResolveExisting(textsFolder / "i"))) {
    return NewArchiveOutcome::kFailed;
  }
  return texts.Create(table, newLayout, request.kind, request.structure, request.euro)
             ? NewArchiveOutcome::kCreated
             : NewArchiveOutcome::kFailed;
}

void CloseOtherArchives(store::TTextDB& texts) {
  // The Italian table of kind 1 is closed along with its main table.
  texts.Close(TextKind::kStandardSecond, TextTable::kItalian);
  texts.Close(TextKind::kStandardSecond);
  texts.Close(TextKind::kSpecialSecond);
  texts.Close(TextKind::kProjectSecond);
}

OtherArchiveOutcome OpenOtherArchive(store::TTextDB& texts, TextKind kind, const fs::path& table,
                                     const std::string& structure, Interaction& ui) {
  // The edited archive is the kind just before: 1 maps to 0 and 3 maps to 2. kProjectSecond is
  // excluded from the same-archive check below.
  const TextKind current = static_cast<TextKind>(static_cast<int>(kind) - 1);
  if (kind != TextKind::kProjectSecond && texts.IsOpen(current) &&
      files::EqualsIgnoreCase(texts.PathOf(current).string(), table.string())) {
    ui.ShowWarning(UiText(kind == TextKind::kStandardSecond
                              ? TextPair{"Nicht die gleichen Standardtexte öffnen",
                                         "Non aprire lo stesso testo standard"}
                              : TextPair{"Nicht die gleichen Sonderpositionen öffnen",
                                         "Non aprire gli stessi testi speciali"}));
    return OtherArchiveOutcome::kSameArchive;
  }
  CloseOtherArchives(texts);
  const std::string opened = texts.Open(table, kind);
  bool ok = !opened.empty();
  // Open returns an empty string on failure. For kStandardSecond, a leading 'O' also opens the
  // table of the same file name in the "i" folder beside the table's folder, so d/abc pairs with
  // i/abc.
  if (ok && opened[0] == 'O' && kind == TextKind::kStandardSecond) {
    const fs::path italian =
        files::ResolveExisting(table.parent_path().parent_path() / "i") / table.filename();
    ok = !texts.Open(italian, kind, TextTable::kItalian).empty();
  }
  if (!ok) {
    // A failed Italian open also closes the main table that was opened before it.
    CloseOtherArchives(texts);
    ui.ShowError(UiText(OpenTextsFailedMessage()));
    return OtherArchiveOutcome::kOpenFailed;
  }
  // Open's result after its first character must equal structure exactly.
  if (opened.substr(1) != structure) {
    CloseOtherArchives(texts);
    ui.ShowWarning(UiText(kind == TextKind::kStandardSecond
                              ? TextPair{"Die Texte haben eine andere Kode-Struktur",
                                         "I testi usano un codice con struttura diversa"}
                          : kind == TextKind::kSpecialSecond
                              ? TextPair{"Die Sondertexte haben eine andere Kode-Struktur",
                                         "I testi speciali usano un codice con struttura diversa"}
                              : TextPair{"Das Projekt verwendet eine andere Kode-Struktur",
                                         "Il progetto usa un codice con struttura diversa"}));
    return OtherArchiveOutcome::kOtherStructure;
  }
  return OtherArchiveOutcome::kOpened;
}

std::optional<UnitLists> ReadUnitsFile(const fs::path& file) {
  const auto found = files::FindExisting(file);
  if (!found) return std::nullopt;
  const auto bytes = files::ReadWholeFile(*found);
  if (!bytes) return std::nullopt;
  UnitLists lists;
  size_t pos = 0;
  while (pos < bytes->size()) {
    size_t end = bytes->find('\n', pos);
    // A last line without a line feed is still read.
    if (end == std::string::npos) end = bytes->size();
    std::string line = codepage::AnsiToUtf8(std::string_view(*bytes).substr(pos, end - pos));
    pos = end + 1;
    // The CR is dropped before the empty test, so a blank CR LF line also ends the reading.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    const size_t split = line.find("##");
    if (split == std::string::npos) {
      const std::string unit(store::TrimText(line));
      lists.german.push_back(unit);
      lists.italian.push_back(unit);
    } else {
      lists.german.emplace_back(store::TrimText(std::string_view(line).substr(0, split)));
      // At most 100 bytes after the ## are kept for Italian; "Stk ## pz" gives "Stk" and "pz".
      lists.italian.emplace_back(store::TrimText(std::string_view(line).substr(split + 2, 100)));
    }
  }
  // An empty file, or one whose first line is blank, gives two empty lists rather than nullopt.
  return lists;
}

}  // namespace valmor::texts
