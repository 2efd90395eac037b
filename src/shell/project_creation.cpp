/*
 * Creates a project or accounting folder and fills it with empty tables through ProjectStores. It
 * then writes the "buch" section of the folder's description file, which ties accounting and
 * project folders together. CreateProjectTables runs five creation steps in a fixed order and
 * stops at the first failure, reporting it through Interaction; CreateProjectFolder checks the
 * name, makes the folder and then calls it. The link writers differ in which folders they name and
 * whether a project is attached. LinkAccountingToProject first rebuilds the tables when the
 * project's currency or layout differs from the choice.
 */
#include "shell/project_creation.h"

#include <filesystem>
#include <functional>

#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "shell/description_values.h"

namespace valmor::shell {
namespace {

namespace fs = std::filesystem;

// Each entry pairs the dialog's display name with a structure string that is passed on unchanged.
const CodeFormatEntry kCodeFormats[] = {
    {"Prov. BZ", "4M0SN2SN2SN2SN2"},     {"Prov. TN", "5  SA1sN2sN2sN4sN3"},
    {"Reg. TOSCANA", "4  SN3SN2SN2SN2"}, {"ÖNorm", "3M0SN2sN2sN2"},
    {"FFSS", "5  SA2sA2sA1sN3sA1"},
};

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // Both ends drop blanks and tabs; a text made only of those gives "".
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool WriteLinks(const std::string& folder, bool haproj, const std::string& projname,
                const std::string& buchname, const CreationChoice& choice) {
  ProfileFile file(DescriptionPath(folder));
  // Each later write is still attempted after an earlier one failed, because ok stands after the
  // &&; the result is false if any write failed.
  bool ok = file.WriteString("buch", "haproj", FlagToStored(haproj));
  ok = file.WriteString("buch", "projname", projname) && ok;
  ok = file.WriteString("buch", "buchname", buchname) && ok;
  ok = file.WriteString("buch", "newfmt", FlagToStored(choice.newLayout)) && ok;
  ok = file.WriteString("buch", "euro", FlagToStored(choice.euro)) && ok;
  return ok;
}

}  // namespace

std::span<const CodeFormatEntry> CodeFormatEntries() { return kCodeFormats; }

TextPair FolderCreationFailedMessage() {
  return {"Fehler beim Anlegen des Verzeichnisses", "Errore nella creazione della cartella"};
}

bool CreateProjectTables(const std::string& folder, const CreationChoice& choice,
                         ProjectStores& stores, Interaction& ui) {
  const fs::path f(folder);
  // Example: newLayout false with euro true still creates the tables in the new layout.
  const bool layout = choice.newLayout || choice.euro;  // euro tables exist only in the new layout
  struct Step {
    std::function<bool()> create;
    TextPair error;
  };
  const Step steps[] = {
      {[&] { return stores.CreateProjectTexts(f, layout, choice.structure, choice.euro); },
       {"Fehler beim Anlegen der Projekttexte", "Errore nella creazione dei testi progetto"}},
      {[&] { return stores.CreatePositions(f, layout); },
       {"Fehler beim Anlegen der Massenberechnung", "Errore nella creazione del computo metrico"}},
      {[&] { return stores.CreateBooks(f, layout); },
       {"Fehler beim Anlegen der Maßbücher", "Errore nella creazione dei libretti delle misure"}},
      {[&] { return stores.CreateLists(f, layout, kDayworkSlot); },
       {"Fehler beim Anlegen der Regielisten",
        "Errore nella creazione delle liste dei lavori in economia"}},
      {[&] { return stores.CreateLists(f, layout, kRentalSlot); },
       {"Fehler beim Anlegen der Regielisten", "Errore nella creazione delle liste dei noli"}},
  };
  // Steps run in array order. The first failure shows its own message and returns, and tables
  // already made stay in place.
  for (const auto& step : steps) {
    if (!step.create()) {
      ui.ShowError(UiText(step.error));
      return false;
    }
  }
  return true;
}

std::string CreateProjectFolder(const std::string& parent, const std::string& name,
                                const CreationChoice& choice, ProjectStores& stores,
                                Interaction& ui) {
  const std::string trimmed = Trim(name);
  // An empty name or an empty structure returns "" without any message.
  if (trimmed.empty() || choice.structure.empty()) return {};
  // A name is one folder level: separators would create or reach elsewhere.
  const bool plainName = trimmed.find_first_of("/\\") == std::string::npos && trimmed != "." &&
                         trimmed != "..";
  const std::string folder = files::WithTrailingSeparator(parent) + trimmed;
  // An existing folder is refused rather than reused, so nothing is created inside a folder that
  // is already there.
  if (!plainName || files::FolderExists(folder) || !files::CreateFolder(folder)) {
    ui.ShowError(UiText(FolderCreationFailedMessage()));
    return {};
  }
  if (!CreateProjectTables(folder, choice, stores, ui)) return {};
  return folder;
}

bool WriteOwnAccountingLinks(const std::string& folder, const std::string& projectsFolder,
                             const CreationChoice& choice) {
  const std::string name = StoredFolderName(folder, projectsFolder);
  return WriteLinks(folder, true, name, name, choice);
}

bool WriteAccountingWithoutProjectLinks(const std::string& folder,
                                        const std::string& projectsFolder,
                                        const CreationChoice& choice) {
  const std::string name = StoredFolderName(folder, projectsFolder);
  return WriteLinks(folder, false, name, name, choice);
}

bool LinkAccountingToProject(const std::string& accountingFolder, const std::string& projectFolder,
                             const std::string& projectsFolder, const CreationChoice& choice,
                             ProjectStores& stores, Interaction& ui) {
  const ProfileFile project(DescriptionPath(projectFolder));
  CreationChoice projects = choice;
  // Missing keys default to "1", that is euro and the new layout.
  projects.euro = FlagFromStored(project.ReadString("buch", "euro", "1"));
  projects.newLayout = FlagFromStored(project.ReadString("buch", "newfmt", "1"));
  projects.structure = project.ReadString("buch", "keyfmt", kDefaultKeyFormat);
  // The tables differ when the currency differs or when the layout actually used differs, with
  // euro forcing the new layout on both sides; a different structure alone never rebuilds them.
  // Example: a choice of newLayout true and euro false, against a project with euro "1", differs
  // in euro, so the tables are made again.
  const bool tablesDiffer = projects.euro != choice.euro ||
                            (projects.newLayout || projects.euro) != (choice.newLayout || choice.euro);
  if (tablesDiffer && !CreateProjectTables(accountingFolder, projects, stores, ui)) return false;
  // "newfmt" and "euro" are written from the project's values, not from the user's choice.
  return WriteLinks(accountingFolder, true, StoredFolderName(projectFolder, projectsFolder),
                    StoredFolderName(accountingFolder, projectsFolder), projects);
}

Description NewFolderRecord(const std::string& accountingFolder, const std::string& projectFolder) {
  Description record;
  // The accounting data is read first and the project's description second, both into the same
  // record.
  ReadAccountingData(accountingFolder, record);
  ReadDescription(projectFolder, record);
  // haproj as just read decides: when it is false, keyfmt is emptied whatever the project folder
  // supplied.
  if (!record.haproj) record.keyfmt.clear();
  return record;
}

}  // namespace valmor::shell
