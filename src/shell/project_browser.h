#pragma once
// The folder browser of the project creation dialog and the project picker:
// the entries of one folder with their type and order, what choosing an
// entry does, and the "Projektdaten" column. Paths are local folders ending
// in "/".
#include <optional>
#include <string>
#include <vector>

#include "foundation/bilingual.h"

namespace valmor::shell {

// In listing order: the sort key starts with the type's number.
enum class BrowserEntryType {
  Parent = 0,       // ".." (not shown at the root)
  Folder = 1,       // a sub-folder without "beschr.ini"
  FolderLink = 2,   // a link to a folder without "beschr.ini"
  Project = 3,      // a sub-folder holding "beschr.ini"
  ProjectLink = 4,  // a link to a folder holding "beschr.ini"
  File = 5,         // any other file, or a link to a file or to nothing
};

struct BrowserEntry {
  BrowserEntryType type = BrowserEntryType::File;
  std::string name;             // as listed (a link keeps its ".lnk")
  std::string target;           // links: the folder pointed at, no trailing "/"
  std::string sortKey;          // type number, blank, name
  std::string descriptionPath;  // projects and project links: their "beschr.ini"
  bool operator==(const BrowserEntry&) const = default;
};

// The entries of `path`, ordered by sort key ignoring case. Hidden entries
// (names starting with ".") are skipped. nullopt when the folder cannot be
// listed. `homeFolder` resolves Windows-style link targets.
std::optional<std::vector<BrowserEntry>> ListBrowserEntries(const std::string& path,
                                                            const std::string& homeFolder);

// "projkode" + " " + "kommentar" of section "fix" of the description file
// (the blank only when "projkode" is not empty); "" when there is none.
std::string ProjectDataText(const std::string& descriptionPath);

// What choosing (double-click, "Öffnen") an entry does.
struct BrowserStep {
  enum class Kind { Stay, Enter, Choose } kind = Kind::Stay;
  std::string path;  // Enter: the folder to list; Choose: the chosen folder; both end in "/"
  bool operator==(const BrowserStep&) const = default;
};
// The project picker: a project is chosen (a link chooses its target);
// folders, folder links and ".." are entered.
BrowserStep PickerStep(const BrowserEntry& entry, const std::string& currentPath);
// The creation dialog: folders, ".." and links are entered; a project entry
// is left alone (a new project is not made inside another one).
BrowserStep CreationStep(const BrowserEntry& entry, const std::string& currentPath);

// The folder above `path` ("/" stays "/"), ending in "/".
std::string ParentPath(const std::string& path);

// Whether the picker's "In Favoriten einfügen" applies to the entry.
bool CanLinkToFavourites(const BrowserEntry& entry);

// The header of the data column and the picker's error when a folder cannot
// be listed.
TextPair ProjectDataCaption();
inline constexpr const char* kListingError = "Errore";

}  // namespace valmor::shell
