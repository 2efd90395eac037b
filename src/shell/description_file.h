#pragma once
// Reading and writing the description record in "beschr.ini" of a project
// or accounting folder, key by key, so that the sections other parts of the
// program keep in the same file ("var1", "sal", page layouts, ...) survive.
// Folders are local paths without trailing separator.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile/profile_file.h"
#include "shell/description.h"

namespace valmor::shell {

// folder + "/beschr.ini", found case-insensitively (new files: lower case).
std::filesystem::path DescriptionPath(const std::string& folder);
// True when the folder holds a description file.
bool HasDescription(const std::string& folder);

// Every "buch" key into the record (with the defaults of a missing key), the
// contract approval taking the project approval's value for each missing
// text key and for a date of none, contracts 1 ... znum (znum kept within
// 0 ... 5), the slots above emptied.
void ReadAccountingData(const ProfileFile& file, Description& record);
void ReadAccountingData(const std::string& folder, Description& record);
// Every "fix" key into the record; clears both archive-changed flags.
void ReadDescription(const ProfileFile& file, Description& record);
void ReadDescription(const std::string& folder, Description& record);

// Every "fix" key from the record.
bool WriteDescription(ProfileFile& file, const Description& record);
bool WriteDescription(const std::string& folder, const Description& record);
// "haproj", "keyfmt", "projname", "buchname", the accounting data, "znum"
// and the keys of contracts 1 ... znum. "euro" and "newfmt" are left as they
// stand: they describe the tables, which never change layout by a save.
bool WriteAccountingData(ProfileFile& file, const Description& record);
bool WriteAccountingData(const std::string& folder, const Description& record);

// The open marker: "isopen" of section "flag". Setting it never creates a
// description file in a folder that has none.
bool IsOpen(const std::string& folder);
bool SetOpen(const std::string& folder, bool open);

// How a folder is named in "projname"/"buchname": its name alone when it
// lies directly in the projects folder (compared ignoring case; in capitals
// when `capitals`), else its full path.
std::string StoredFolderName(const std::string& folder, const std::string& projectsFolder,
                             bool capitals = false);
// The folder a stored name stands for: a name without folder part lies in
// `parentFolder`; a stored path is read as a local path (Windows separators
// and drive letters allowed). Found case-insensitively when it exists.
std::string ResolveStoredFolder(const std::string& stored, const std::string& parentFolder,
                                const std::string& homeFolder);
// Writes "projname" / "buchname" into `folder`'s file, naming `folder`.
bool SetProjectLink(const std::string& folder, const std::string& projectsFolder);
bool SetAccountingLink(const std::string& folder, const std::string& projectsFolder);

// The record's keys as "section", "key", stored value, ordered as they stand
// in `file` (keys the file lacks follow in the order the program writes
// them). The open marker is listed as "flag"/"isopen".
struct DescribedKey {
  std::string section;
  std::string key;
  std::string value;
  bool operator==(const DescribedKey&) const = default;
};
std::vector<DescribedKey> DescribeRecord(const ProfileFile& file, const Description& record,
                                         bool isOpen);

}  // namespace valmor::shell
