/*
 * Case-insensitive lookup of existing files and folders, and the helpers built on it. FindExisting
 * walks a path one component at a time through FindInFolder. ResolveExisting, the existence
 * checks, listing, reading, copying and deleting all go through FindExisting. AtomicFileWriter
 * writes to a hidden temporary name from TemporaryBeside. On Commit it syncs that file with
 * SyncPath, renames it over the resolved target and syncs the folder; WriteFileAtomically is one
 * Write followed by Commit.
 */
#include "platform/files/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/files/local_paths.h"

namespace valmor::files {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The entry of `folder` named `name` ignoring case (exact match first).
std::optional<fs::path> FindInFolder(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  const fs::path exact = folder / name;
  // symlink_status makes a dangling symlink count as an exact match.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return std::nullopt;
  std::optional<fs::path> found;
  // Scanning stops at the first read error and keeps whatever was found until then.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string candidate = it->path().filename().string();
    if (EqualsIgnoreCase(candidate, name)) {
      // Deterministic choice among several case variants: the smallest name.
      if (!found || candidate < found->filename().string()) found = folder / candidate;
    }
  }
  return found;
}

// Flushes a file or folder to the disk; false when it cannot be synced. A
// folder that cannot be opened or synced on its file system counts as done.
bool SyncPath(const fs::path& path, bool folder) {
  // An empty path, meaning the current folder as a parent, syncs ".".
  const int fd = ::open(path.empty() ? "." : path.c_str(),
                        O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return folder;
  int rc;
  // fsync is retried for as long as a signal interrupts it.
  while ((rc = ::fsync(fd)) != 0 && errno == EINTR) {
  }
  const bool ok = rc == 0 || (folder && (errno == EINVAL || errno == EROFS));
  ::close(fd);
  return ok;
}

// A unique temporary name beside `path`.
fs::path TemporaryBeside(const fs::path& path) {
  // The process id keeps names apart between processes, and the atomic counter keeps them apart
  // between threads of one process. For example, "/d/a.txt" gives "/d/.a.txt.tmp4711_0" for pid
  // 4711.
  static std::atomic<unsigned> counter{0};
  return path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(getpid()) +
                               "_" + std::to_string(counter++));
}

}  // namespace

std::optional<fs::path> FindExisting(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return path;
  // An absolute path starts from its root; a relative one starts from an empty path, which
  // FindInFolder reads as the current folder.
  fs::path current = path.is_absolute() ? path.root_path() : fs::path();
  for (const auto& part : path.relative_path()) {
    const std::string name = part.string();
    if (name.empty() || name == ".") continue;
    // ".." is appended as written and never looked up, so it goes up from whatever folder the walk
    // has reached.
    if (name == "..") {
      current = current.empty() ? fs::path("..") : current / "..";
      continue;
    }
    const auto next = FindInFolder(current, name);
    // Any component with no match ends the search.
    if (!next) return std::nullopt;
    current = *next;
  }
  // The final check drops a dangling symlink that FindInFolder accepted, and an empty path.
  if (current.empty() || !fs::exists(current, ec)) return std::nullopt;
  return current;
}

fs::path ResolveExisting(const fs::path& path) {
  if (auto found = FindExisting(path)) return *found;
  // The existing part of the parent keeps its case on disk; the new name stays.
  if (path.has_parent_path() && path.has_filename()) {
    // For example, "data/NEW.TXT" with folder "Data" on disk gives "Data/NEW.TXT".
    if (auto parent = FindExisting(path.parent_path())) return *parent / path.filename();
  }
  return path;
}

bool FolderExists(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const auto found = FindExisting(path);
  return found && fs::is_directory(*found, ec);
}

bool FileExists(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const auto found = FindExisting(path);
  return found && fs::is_regular_file(*found, ec);
}

bool IsWritableFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  // The probe gets a hidden name such as ".probe.tmp4711_0". The stream is closed at the end of
  // the block before the file is removed, and a failed removal is ignored.
  const fs::path probe = TemporaryBeside(folder / "probe");
  {
    std::ofstream out(probe, std::ios::binary);
    if (!out) return false;
  }
  fs::remove(probe, ec);
  return true;
}

bool CreateFolder(const fs::path& folder) {
  std::error_code ec;
  if (FolderExists(folder)) return true;
  fs::create_directory(ResolveExisting(folder), ec);
  // Success is judged by looking again, so a folder that another process made in the meantime also
  // counts.
  return !ec && FolderExists(folder);
}

bool CreateFolders(const fs::path& folder) {
  std::error_code ec;
  if (FolderExists(folder)) return true;
  fs::create_directories(ResolveExisting(folder), ec);
  // The error from create_directories is ignored; only whether the folder exists afterwards
  // decides.
  return FolderExists(folder);
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Iterative matcher with one backtracking point for the last "*".
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  // Example: "abc" against "a*c". 'a' matches, then '*' records starP 1 and starN 1. 'c' fails
  // against 'b', so the star takes in 'b' (n 2, p 2), and 'c' then matches to the end. A mismatch
  // with no earlier '*' fails at once.
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars match nothing, so an empty pattern matches only an empty name.
  return p == pattern.size();
}

std::vector<std::string> ListFiles(const fs::path& folder, std::string_view pattern) {
  std::vector<std::string> names;
  const auto found = FindExisting(folder);
  if (!found) return names;
  std::error_code ec;
  fs::directory_iterator it(*found, ec);
  if (ec) return names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code typeEc;
    // is_regular_file follows symlinks, so links to regular files are listed; entries whose type
    // cannot be read are skipped.
    if (!it->is_regular_file(typeEc)) continue;
    const std::string name = it->path().filename().string();
    if (MatchesWildcard(name, pattern)) names.push_back(name);
  }
  // Names are ordered by their lowercase form, with the exact names breaking ties, so case
  // variants keep a fixed order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  const auto found = FindExisting(path);
  if (!found) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*found, ec)) return std::nullopt;
  std::ifstream in(*found, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  // Only a hard read error fails; an empty file gives an empty string.
  if (in.bad()) return std::nullopt;
  return content.str();
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  return writer.Write(bytes) && writer.Commit();
}

// The target is resolved once here, so an existing file keeps its on-disk name and the temporary
// file goes in its folder.
AtomicFileWriter::AtomicFileWriter(const fs::path& path)
    : target_(ResolveExisting(path)), temporary_(TemporaryBeside(target_)) {}

AtomicFileWriter::~AtomicFileWriter() {
  if (file_.is_open()) file_.close();
  // opened_ is set even when opening failed, so a removal is tried then too. After a successful
  // Commit the temporary name no longer exists.
  if (opened_ && !committed_) {
    std::error_code ec;
    fs::remove(temporary_, ec);
  }
}

bool AtomicFileWriter::Open() {
  // The file is opened on first use and never retried: a failed open stays failed, and nothing
  // opens after Commit.
  if (!opened_ && !failed_ && !committed_) {
    file_.open(temporary_, std::ios::binary | std::ios::trunc);
    opened_ = true;
    failed_ = !file_;
  }
  return !failed_ && !committed_;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (!Open()) return false;
  file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  failed_ = !file_;
  return !failed_;
}

bool AtomicFileWriter::Commit() {
  // Because Commit goes through Open, a writer with nothing written still commits an empty file; a
  // second Commit returns false.
  if (!Open()) return false;
  file_.close();
  const bool closed = !file_.fail();
  // The data reaches the disk before the new name does.
  if (!closed || !SyncPath(temporary_, false)) {
    failed_ = true;
    return false;
  }
  std::error_code ec;
  // A failed rename leaves the temporary file for the destructor to remove.
  fs::rename(temporary_, target_, ec);
  if (ec) {
    failed_ = true;
    return false;
  }
  // This is set before the folder sync, so once the rename is done the return value reports only
  // that sync.
  committed_ = true;
  return SyncPath(target_.parent_path(), true);
}

bool CopyFileReplacing(const fs::path& from, const fs::path& to) {
  const auto source = FindExisting(from);
  if (!source) return false;
  std::error_code ec;
  // The source is found ignoring case and the target is resolved, so an existing target is
  // overwritten under its on-disk name.
  fs::copy_file(*source, ResolveExisting(to), fs::copy_options::overwrite_existing, ec);
  return !ec;
}

bool DeleteFileIfExists(const fs::path& path) {
  const auto found = FindExisting(path);
  // A missing file counts as deleted.
  if (!found) return true;
  std::error_code ec;
  fs::remove(*found, ec);
  return !ec;
}

}  // namespace valmor::files
