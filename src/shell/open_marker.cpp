/*
 * Guards a project against being opened by two programs at once, using an open flag and an owner
 * entry in the project's description file. Every read-and-write of those keys runs inside a
 * MarkerLock on a separate lock file, so checking and setting the flag is one step across
 * processes. Each folder whose marker this process wrote is kept in a mutex-guarded set, so
 * ReleaseHeldOpenMarkers can clear them all, and ReleaseOpenMarker forgets a folder before
 * touching its file. An owner is stored as host and process id, which OwnerIsGone checks against
 * this host's running processes.
 */
#include "shell/open_marker.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/dbase/file_locks.h"
#include "platform/profile/profile_file.h"
#include "shell/description_fields.h"
#include "shell/description_file.h"
#include "shell/description_values.h"

namespace valmor::shell {
namespace {

// An exclusive lock on the marker's lock file for its lifetime, taken as the
// tables take theirs (an open-file-description lock, which conflicts with
// every other opening, also within one process; else a classic process
// lock), waiting at most as long as they do. When the lock file cannot be
// made (a read-only folder), the marker is handled without lock, as it
// always was.
class MarkerLock {
 public:
  explicit MarkerLock(const std::string& folder) {
    const auto path = std::filesystem::path(folder) / kMarkerLockFile;
    // When the file cannot be opened, fd_ stays negative, the destructor has nothing to close, and
    // the caller carries on without a lock.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    std::string error;
    if (fd_ >= 0) dbase::LockBytes(fd_, 0, 1, dbase::LockMode::kWrite, error);
  }
  ~MarkerLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  MarkerLock(const MarkerLock&) = delete;
  MarkerLock& operator=(const MarkerLock&) = delete;

 private:
  int fd_ = -1;
};

// The folders whose marker this process set.
std::mutex heldMutex;
std::set<std::string>& Held() {
  static std::set<std::string> folders;
  return folders;
}

bool WriteMarker(ProfileFile& file, const std::string& folder, const MarkerOwner& owner) {
  // The owner is written first; by short-circuit the flag is set only when that write worked, and
  // the folder is remembered only when both writes did.
  const bool ok = file.WriteString(kFlagSection, kMarkerOwnerKey, OwnerToStored(owner)) &&
                  file.WriteString(kFlagSection, kOpenKey, FlagToStored(true));
  if (ok) {
    const std::lock_guard guard(heldMutex);
    Held().insert(folder);
  }
  return ok;
}

}  // namespace

MarkerOwner ThisProgram() {
  char host[HOST_NAME_MAX + 1] = {};
  // The buffer is zeroed and one byte is held back, so the name stays terminated even when
  // truncated; on failure the host is empty.
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return {host, static_cast<long>(::getpid())};
}

std::string OwnerToStored(const MarkerOwner& owner) {
  return owner.host + " " + std::to_string(owner.pid);
}

MarkerOwner OwnerFromStored(const std::string& stored) {
  MarkerOwner owner;
  // The last blank splits host from pid, so a host name containing blanks survives: "pc 1 4321"
  // gives host "pc 1" and pid 4321. An empty host or an empty digit part gives pid 0.
  const auto space = stored.rfind(' ');
  if (space == std::string::npos || space == 0) return owner;
  long pid = 0;
  for (std::size_t i = space + 1; i < stored.size(); ++i) {
    const char c = stored[i];
    // Stopping once the value passes 100000000, before the next multiply, keeps it far below the
    // range of long.
    if (c < '0' || c > '9' || pid > 100000000) return {};
    pid = pid * 10 + (c - '0');
  }
  if (pid <= 0) return {};
  owner.host = stored.substr(0, space);
  owner.pid = pid;
  return owner;
}

bool OwnerIsGone(const MarkerOwner& owner) {
  if (owner.pid <= 0 || owner.host.empty() || owner.host != ThisProgram().host) return false;
  if (owner.pid == static_cast<long>(::getpid())) return false;
  // Signal 0 only probes. ESRCH means there is no such process, while EPERM (the process exists
  // under another user) counts as still running.
  return ::kill(static_cast<pid_t>(owner.pid), 0) != 0 && errno == ESRCH;
}

MarkerClaim ClaimOpenMarker(const std::string& folder) {
  MarkerClaim claim;
  if (!HasDescription(folder)) return claim;
  const MarkerLock lock(folder);
  ProfileFile file(DescriptionPath(folder));
  const MarkerOwner me = ThisProgram();
  if (FlagFromStored(file.ReadString(kFlagSection, kOpenKey, "0"))) {
    claim.owner = OwnerFromStored(file.ReadString(kFlagSection, kMarkerOwnerKey));
    // An unreadable owner never equals this program, and its pid 0 makes OwnerIsGone false, so a
    // set flag with a garbled owner reports OpenElsewhere.
    if (claim.owner != me) {
      claim.outcome = OwnerIsGone(claim.owner) ? MarkerClaim::Outcome::OwnerGone
                                               : MarkerClaim::Outcome::OpenElsewhere;
      return claim;
    }
  }
  claim.owner = me;
  claim.outcome =
      WriteMarker(file, folder, me) ? MarkerClaim::Outcome::Claimed : MarkerClaim::Outcome::Failed;
  return claim;
}

bool TakeOverOpenMarker(const std::string& folder) {
  if (!HasDescription(folder)) return false;
  const MarkerLock lock(folder);
  ProfileFile file(DescriptionPath(folder));
  return WriteMarker(file, folder, ThisProgram());
}

bool ReleaseOpenMarker(const std::string& folder) {
  {
    const std::lock_guard guard(heldMutex);
    Held().erase(folder);
  }
  if (!HasDescription(folder)) return false;
  const MarkerLock lock(folder);
  ProfileFile file(DescriptionPath(folder));
  const std::string stored = file.ReadString(kFlagSection, kMarkerOwnerKey);
  // An owner key naming another program means that program took the marker over, so the flag is
  // left set and the release still counts as done. A missing or empty key lets the flag be
  // cleared.
  if (!stored.empty() && OwnerFromStored(stored) != ThisProgram()) return true;
  bool ok = file.WriteString(kFlagSection, kOpenKey, FlagToStored(false));
  if (file.HasKey(kFlagSection, kMarkerOwnerKey))
    ok = file.DeleteKey(kFlagSection, kMarkerOwnerKey) && ok;
  return ok;
}

void ReleaseHeldOpenMarkers() {
  std::set<std::string> folders;
  {
    const std::lock_guard guard(heldMutex);
    // The set is copied out because ReleaseOpenMarker takes the same non-recursive mutex.
    folders = Held();
  }
  for (const auto& folder : folders) ReleaseOpenMarker(folder);
}

}  // namespace valmor::shell
