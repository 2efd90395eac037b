/*
 * Works on the description dialog's copy of the record and, afterwards, on the open session's
 * record. Choosing an archive runs ArchiveCandidates for the list, ProbeArchiveStructure to learn
 * the chosen archive's structure, and ApplyArchiveChoice to accept it and set the role's changed
 * flag. ReopenChangedArchives later acts on those flags in the session's stores. SaveRefusal
 * decides whether saving may go ahead.
 */
#include "shell/description_editing.h"

#include <algorithm>
#include <filesystem>

#include "foundation/active_code_structure.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "shell/description_file.h"
#include "store/backup_files.h"

namespace valmor::shell {
namespace {

namespace fs = std::filesystem;

const char* Subfolder(ArchiveChooser chooser) {
  return chooser == ArchiveChooser::StandardTexts ? "d" : "sp";
}

std::string& NameOf(Description& copy, ArchiveChooser chooser) {
  return chooser == ArchiveChooser::StandardTexts ? copy.stndtext : copy.sp;
}

fs::path ArchiveTable(const std::string& textsFolder, const char* subfolder,
                      const std::string& name) {
  return fs::path(textsFolder) / subfolder / name;
}

const TextPair kStructureDiffers{"Struktur des Kodes ist verschieden", "Tipo di codice diverso"};

}  // namespace

// Example: znum 2 gives "1", "2" and the new-contract caption; znum 5 gives "1" to "5" only; znum
// 0 gives only the new-contract caption.
std::vector<std::string> ContractTabCaptions(int znum, Language language) {
  std::vector<std::string> captions;
  for (int n = 1; n <= znum; ++n) captions.push_back(std::to_string(n));
  if (znum < kMaxSupplementaryContracts) {
    captions.push_back(PickText("Neuer Zusatzvertrag", "Nuovo contratto supplettivo", language));
  }
  return captions;
}

// Any tab at or past znum adds exactly one contract while fewer than five exist. With znum 2, tab
// 2 or tab 4 resets slot 2 to a default SupplementaryContract, raises znum to 3 and returns 2.
// With five contracts, a tab past the end is clamped to slot 4 and a negative tab to slot 0.
int ChooseContractTab(Description& copy, int tab) {
  if (tab >= copy.znum && copy.znum < kMaxSupplementaryContracts) {
    copy.contracts[copy.znum] = SupplementaryContract{};
    ++copy.znum;
    return copy.znum - 1;
  }
  return std::clamp(tab, 0, kMaxSupplementaryContracts - 1);
}

std::vector<std::string> ArchiveCandidates(const std::string& textsFolder, ArchiveChooser chooser,
                                           const Description& copy) {
  const std::string& current = chooser == ArchiveChooser::StandardTexts ? copy.stndtext : copy.sp;
  std::vector<std::string> names;
  for (const std::string& file :
       files::ListFiles(fs::path(textsFolder) / Subfolder(chooser), "*.cgp")) {
    // The name ends at the first ".", so "base.old.cgp" is offered as "base"; a file named ".cgp"
    // gives an empty name and is skipped.
    const std::string name = file.substr(0, file.find('.'));
    if (name.empty() || files::EqualsIgnoreCase(name, current)) continue;
    // The copies a repair keeps beside an archive are no archive to choose.
    if (store::IsBackupName(name)) continue;
    names.push_back(name);
  }
  return names;
}

std::string ProbeArchiveStructure(ProjectStores& stores, const std::string& textsFolder,
                                  ArchiveChooser chooser, const std::string& name) {
  const std::string layout =
      stores.OpenArchive(ArchiveRole::Probe, ArchiveTable(textsFolder, Subfolder(chooser), name));
  stores.CloseArchive(ArchiveRole::Probe);
  // The probe role is closed whether or not it opened. The layout's first character is dropped, so
  // a one-character layout also gives "", which ApplyArchiveChoice refuses. The empty check keeps
  // substr(1) away from an empty string, where it would throw std::out_of_range.
  return layout.empty() ? std::string() : layout.substr(1);
}

ArchiveChoiceResult ApplyArchiveChoice(Description& copy, ArchiveChooser chooser,
                                       const std::string& name, const std::string& structure) {
  ArchiveChoiceResult result;
  if (structure.empty()) {
    // The archive did not open: naming it would only make the next opening
    // of the project fail.
    result.refusal = TextsOpeningFailedMessage();
    return result;
  }
  // Only standard texts may set a missing structure. Special positions are compared even against
  // an empty keyfmt and are therefore refused. The comparison is exact and case-sensitive.
  if (chooser == ArchiveChooser::StandardTexts && copy.keyfmt.empty()) {
    copy.keyfmt = structure;
  } else if (structure != copy.keyfmt) {
    result.refusal = kStructureDiffers;
    return result;
  }
  result.accepted = true;
  std::string& current = NameOf(copy, chooser);
  // Choosing the archive already named is accepted, but changed stays false and the role's flag is
  // not touched.
  if (name != current) {
    result.changed = true;
    current = name;
    (chooser == ArchiveChooser::StandardTexts ? copy.standardTextsChanged
                                              : copy.specialPositionsChanged) = true;
  }
  return result;
}

bool FillAccountingTitles(Description& copy) {
  // Any non-empty accounting title keeps all four as they are, so typed titles are never
  // overwritten.
  if (!copy.tit1IT.empty() || !copy.tit2IT.empty() || !copy.tit1GE.empty() ||
      !copy.tit2GE.empty()) {
    return false;
  }
  copy.tit1GE = copy.tit1ge;
  copy.tit2GE = copy.tit2ge;
  copy.tit1IT = copy.tit1it;
  copy.tit2IT = copy.tit2it;
  return true;
}

std::optional<TextPair> SaveRefusal(const Description& copy) {
  if (copy.stndtext.find_first_not_of(" \t") != std::string::npos) return std::nullopt;
  return TextPair{"Standardtext müssen gewählt werden!",
                  "I testi standard devono essere selezionati!"};
}

bool SaveDescriptionRecord(const std::string& folder, const Description& record) {
  ProfileFile file(DescriptionPath(folder));
  // The && stops after a failed description write, leaving the accounting data unwritten.
  return WriteDescription(file, record) && WriteAccountingData(file, record);
}

TextPair LeaveWithoutStandardTextsQuestion() {
  return {"Standardtexte müssen eingegeben werden. Wollen Sie beenden?",
          "Testi standard sono obbligatori. Conferma uscita?"};
}

TextPair DiscardChangesQuestion() { return {"Änderungen ignorieren?", "Ignorare le modifiche?"}; }

bool ReopenChangedArchives(ProjectSession& session) {
  ProjectStores& stores = session.stores;
  const std::string& texts = session.state.folders.textsFolder;
  Description& record = session.record;
  // Works on the session's record, not a dialog copy, and leaves its changed flags set. Once any
  // role fails, opened stays false, but the special positions are still handled after a
  // standard-text failure.
  bool opened = true;
  if (record.standardTextsChanged) {
    // Both standard slots close first. The Italian one reopens only for a layout beginning with
    // 'O', from the "i" subfolder under the same name.
    stores.CloseArchive(ArchiveRole::Standard);
    stores.CloseArchive(ArchiveRole::StandardItalian);
    const std::string layout =
        stores.OpenArchive(ArchiveRole::Standard, ArchiveTable(texts, "d", record.stndtext));
    if (layout.empty()) {
      opened = false;
    } else if (layout.front() == 'O') {
      opened =
          !stores
               .OpenArchive(ArchiveRole::StandardItalian, ArchiveTable(texts, "i", record.stndtext))
               .empty();
    }
    // The key format is set only when every standard table opened and the record names one.
    if (opened && !record.keyfmt.empty()) SetKeyFormat(record.keyfmt);
  }
  if (record.specialPositionsChanged) {
    stores.CloseArchive(ArchiveRole::Special);
    // An empty special-positions name leaves that role closed and still counts as success.
    if (!record.sp.empty() &&
        stores.OpenArchive(ArchiveRole::Special, ArchiveTable(texts, "sp", record.sp)).empty()) {
      opened = false;
    }
  }
  return opened;
}

TextPair TextsOpeningFailedMessage() {
  return {"Fehler beim Öffnen der Texte", "Errore durante l'apertura dei testi"};
}

}  // namespace valmor::shell
