#pragma once
// Paths as the program's files store them (Windows style, "d:\data\proj\") and
// as this system uses them. Stored paths may use "\" or "/" as separator; a
// leading drive ("c:", "C:\") stands for the user's home folder. Folders kept
// by the program carry a trailing separator.
#include <string>
#include <string_view>

namespace valmor::files {

// True for "\" and "/".
bool IsSeparator(char c);

// A stored path as a local path: every "\" becomes "/", a leading drive
// ("x:" with any letter) is replaced by `homeFolder`. Relative paths and
// local absolute paths stay as they are (apart from the separators). An empty
// text stays empty.
std::string LocalPath(std::string_view stored, std::string_view homeFolder);

// `path` with exactly the separator it already ends with, or "/" appended
// when it ends with none. An empty path stays empty.
std::string WithTrailingSeparator(std::string_view path);
// `path` without its trailing separators (a root "/" stays "/").
std::string WithoutTrailingSeparator(std::string_view path);

// Appends `name` to `folder`, with the separator the folder already uses
// ("\" when it contains one or starts with a drive, else "/").
std::string JoinStoredPath(std::string_view folder, std::string_view name);

// True when `path` names a folder part ("\", "/" or a drive colon).
bool HasFolderPart(std::string_view path);

// ASCII case-insensitive equality (the file system's name comparison).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The user's home folder ($HOME, else the password database), with trailing "/".
std::string HomeFolder();
// The system temporary folder ($TMPDIR, else "/tmp/"), with trailing "/".
std::string TempFolder();
// The user's documents folder: XDG_DOCUMENTS_DIR from the environment or from
// the user-dirs file, else home + "Documents/"; with trailing "/".
std::string UserDocumentsFolder();

}  // namespace valmor::files
