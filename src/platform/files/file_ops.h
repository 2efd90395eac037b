#pragma once
// File and folder operations the program needs on stored files. Existing
// files and folders are found case-insensitively (stored names come from a
// case-insensitive file system); new ones are created with the name given.
// None of these throw; failures are reported through the result.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace valmor::files {

namespace fs = std::filesystem;

// The existing file or folder whose path equals `path` ignoring the case of
// each component, or nullopt. An exact match wins over a case variant.
std::optional<fs::path> FindExisting(const fs::path& path);
// FindExisting, or `path` itself when nothing matches (for creating it).
fs::path ResolveExisting(const fs::path& path);

bool FolderExists(const fs::path& path);  // case-insensitive
bool FileExists(const fs::path& path);    // case-insensitive, regular files only

// True when a new file can be created in `folder` (probed by creating and
// removing a temporary file).
bool IsWritableFolder(const fs::path& folder);

// Creates the last level of `folder` when missing (the parent must exist).
bool CreateFolder(const fs::path& folder);
// Creates `folder` with every missing parent.
bool CreateFolders(const fs::path& folder);

// Names (not paths) of the regular files in `folder` matching `pattern`
// ("*" and "?" wildcards, case-insensitive), sorted case-insensitively.
std::vector<std::string> ListFiles(const fs::path& folder, std::string_view pattern);
// True when `name` matches the wildcard `pattern`, ignoring case.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// The whole content of a file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const fs::path& path);
// Writes `bytes` to a temporary name beside `path`, syncs it and renames it
// over `path` (then syncs the folder), so a reader sees the old or the new
// content, never a half-written file, also after a power loss.
bool WriteFileAtomically(const fs::path& path, std::string_view bytes);

// The same, for content written piece by piece (a long document that is
// never held whole): the pieces go to a temporary name beside the target,
// and Commit syncs and renames it over the target. A writer destroyed
// without a successful Commit removes its temporary file, so a failed or
// interrupted write leaves the target as it was.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const fs::path& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Appends `bytes`; false once anything failed (the file cannot be made,
  // the disk is full), and every later call is false too.
  bool Write(std::string_view bytes);
  // Puts the content written so far in place of the target.
  bool Commit();

 private:
  bool Open();

  fs::path target_;
  fs::path temporary_;
  std::ofstream file_;
  bool opened_ = false;
  bool failed_ = false;
  bool committed_ = false;
};

// Copies `from` over `to` (replacing it); false on any failure.
bool CopyFileReplacing(const fs::path& from, const fs::path& to);
// Removes the file when present; true when it is gone afterwards.
bool DeleteFileIfExists(const fs::path& path);

}  // namespace valmor::files
