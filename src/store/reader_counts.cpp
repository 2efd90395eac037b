/*
 * Keeps a count per catalogue in a profile file of a texts folder. Each read-modify-write runs
 * under an exclusive flock on that folder, so updates from other processes are serialised. Change
 * also adds its delta to a static per-process map, keyed by folder and key, under a mutex.
 * ReleaseHeldReaderCounts later subtracts those held amounts from the file, under the same folder
 * lock. Set and Get leave the map alone, and Get reads the file without taking the folder lock.
 */
#include "store/reader_counts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

#include "platform/profile/profile_file.h"

namespace valmor::store {

namespace fs = std::filesystem;

namespace {

// Holds an exclusive advisory lock on a folder for its lifetime. The
// profile file itself is replaced by renaming on every write, so the lock
// is taken on the folder that holds it.
class FolderLock {
 public:
  // When the folder cannot be opened, fd_ stays -1 and no lock is held; the caller goes on
  // regardless. flock is retried while a signal interrupts the wait.
  explicit FolderLock(const fs::path& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// The counts this process raised, per texts folder and key. Changed while
// the folder lock is held, so that a release sees them and the file agree.
std::mutex heldMutex;
// The map is a function-local static, so it is built on first use.
std::map<fs::path, std::map<std::string, int, std::less<>>>& Held() {
  static std::map<fs::path, std::map<std::string, int, std::less<>>> held;
  return held;
}

// Reading stops at the first non-digit and is capped at 1000000. Examples: "12x" gives 12, "-3"
// gives 0, and "" gives 0.
int ParseCount(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = std::min(value * 10 + (c - '0'), 1000000);
  }
  return value;
}

}  // namespace

// Example: kStandard with "/t/abc.dbf" gives "STND_ABC". Other kinds give "", which callers can
// take as meaning no count.
std::string ReaderCountKey(TextKind kind, const fs::path& tablePath) {
  std::string prefix;
  switch (kind) {
    case TextKind::kStandard:
    case TextKind::kStandardSecond:
      prefix = "STND_";
      break;
    case TextKind::kSpecial:
    case TextKind::kSpecialSecond:
      prefix = "SP_";
      break;
    default:
      return "";
  }
  std::string name = tablePath.filename().string();
  // Only ".dbf" or ".DBF" is removed, and only when a name remains; a file called ".dbf" keeps its
  // whole name.
  if (name.size() > 4 && (name.ends_with(".dbf") || name.ends_with(".DBF"))) {
    name.resize(name.size() - 4);
  }
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return prefix + name;
}

ReaderCounts::ReaderCounts(fs::path textsFolder) : folder_(std::move(textsFolder)) {}

// The lock is taken before the file is read, so no other process writes between the read and the
// write. Both the file value and the held amount are clamped at 0. Example: a stored 2 with delta
// -3 gives 0.
std::optional<int> ReaderCounts::Change(std::string_view key, int delta) {
  FolderLock lock(folder_);
  ProfileFile file(folder_ / kReaderCountFile);
  const int value = std::max(0, ParseCount(file.ReadString(kReaderCountSection, key, "0")) + delta);
  if (!file.WriteString(kReaderCountSection, key, std::to_string(value))) return std::nullopt;
  const std::lock_guard guard(heldMutex);
  // The held amount changes only after a successful write, so it never runs ahead of the file.
  int& held = Held()[folder_][std::string(key)];
  held = std::max(0, held + delta);
  return value;
}

// Set overwrites the count without touching the held amounts, so a later release still subtracts
// what this process raised.
bool ReaderCounts::Set(std::string_view key, int value) {
  FolderLock lock(folder_);
  ProfileFile file(folder_ / kReaderCountFile);
  return file.WriteString(kReaderCountSection, key, std::to_string(std::max(value, 0)));
}

int ReaderCounts::Get(std::string_view key) const {
  const ProfileFile file(folder_ / kReaderCountFile);
  return ParseCount(file.ReadString(kReaderCountSection, key, "0"));
}

// Folders are copied out first, so the mutex is not held while a folder lock is awaited. Inside
// the loop the order is folder lock, then mutex, the same order Change uses.
void ReleaseHeldReaderCounts() {
  std::vector<fs::path> folders;
  {
    const std::lock_guard guard(heldMutex);
    for (const auto& [folder, keys] : Held()) folders.push_back(folder);
  }
  for (const auto& folder : folders) {
    FolderLock lock(folder);
    ProfileFile file(folder / kReaderCountFile);
    const std::lock_guard guard(heldMutex);
    for (auto& [key, held] : Held()[folder]) {
      if (held <= 0) continue;
      const int value = ParseCount(file.ReadString(kReaderCountSection, key, "0"));
      // Example: a stored 3 with 2 held becomes 1. The held amount is zeroed only when the write
      // succeeds.
      if (file.WriteString(kReaderCountSection, key, std::to_string(std::max(0, value - held)))) {
        held = 0;
      }
    }
  }
}

}  // namespace valmor::store
