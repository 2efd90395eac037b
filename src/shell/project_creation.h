#pragma once
// Creating a project or accounting folder: the folder with its empty
// tables (project texts, positions, measurement books, daywork and rental
// lists) and the "buch" links of the three kinds of folder.
#include <span>
#include <string>

#include "platform/interaction/interaction.h"
#include "shell/description.h"
#include "shell/project_stores.h"

namespace valmor::shell {

// The code structures offered by the creation dialog ("Kode-Format").
struct CodeFormatEntry {
  const char* name;
  const char* structure;
};
std::span<const CodeFormatEntry> CodeFormatEntries();

struct CreationChoice {
  std::string structure = kDefaultKeyFormat;
  bool newLayout = true;
  bool euro = true;
};

// Creates parent/name and its tables in this order: project texts,
// positions, measurement books, daywork lists, rental lists. Each failure is
// reported and stops; what was created stays. Returns the new folder
// without trailing separator, or "" (an empty trimmed name returns "" and
// shows nothing; the dialog beeps).
std::string CreateProjectFolder(const std::string& parent, const std::string& name,
                                const CreationChoice& choice, ProjectStores& stores,
                                Interaction& ui);
// The tables alone, in an existing folder.
bool CreateProjectTables(const std::string& folder, const CreationChoice& choice,
                         ProjectStores& stores, Interaction& ui);

// "buch" of a new project with its own accounting: "haproj" "1", both links
// naming the folder, "newfmt" and "euro" from the choice.
bool WriteOwnAccountingLinks(const std::string& folder, const std::string& projectsFolder,
                             const CreationChoice& choice);
// The same for an accounting without project ("haproj" "0").
bool WriteAccountingWithoutProjectLinks(const std::string& folder,
                                        const std::string& projectsFolder,
                                        const CreationChoice& choice);
// A new accounting folder linked to the existing project `projectFolder`:
// "haproj" "1", "buchname" the accounting, "projname" the project. The
// accounting takes the project's currency, layout and code structure: when
// they differ from the choice its tables are created again to match, and
// "newfmt" and "euro" are written from the project. False when that failed.
bool LinkAccountingToProject(const std::string& accountingFolder, const std::string& projectFolder,
                             const std::string& projectsFolder, const CreationChoice& choice,
                             ProjectStores& stores, Interaction& ui);

// The record the description dialog starts from after creating: the
// accounting data of the accounting folder and the description of the
// project folder; the structure of a new project is the chosen one, that of
// an accounting without project is empty until an archive sets it.
Description NewFolderRecord(const std::string& accountingFolder, const std::string& projectFolder);

TextPair FolderCreationFailedMessage();

}  // namespace valmor::shell
