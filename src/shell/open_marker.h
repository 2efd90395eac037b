#pragma once
// The project's open marker ("isopen" of section "flag" in "beschr.ini"),
// checked and set in one step under an exclusive lock, so that of several
// programs opening the same project at once exactly one finds it free.
//
// Who set the marker is kept beside it in the same section, key "openedby",
// as "HOST PID": programs that read the description file ask for their keys
// by name and pass over one they do not know. A marker whose process is
// known to be gone (same host, no such process) can be offered for
// clearing.
//
// The lock is an fcntl lock on the file "beschr.lck" beside the description
// file (the description file itself is replaced by a rename on every write,
// so a lock on it would not hold); it is held only for the check and the
// write, never while a question is shown.
#include <string>

namespace valmor::shell {

inline constexpr const char* kMarkerOwnerKey = "openedby";
inline constexpr const char* kMarkerLockFile = "beschr.lck";

struct MarkerOwner {
  std::string host;
  long pid = 0;
  bool operator==(const MarkerOwner&) const = default;
};

// This program: the host name and process id written into "openedby".
MarkerOwner ThisProgram();
// "HOST PID" and back; an unreadable value gives an owner with pid 0.
std::string OwnerToStored(const MarkerOwner& owner);
MarkerOwner OwnerFromStored(const std::string& stored);
// True when `owner` ran on this host and no process with its id is running.
bool OwnerIsGone(const MarkerOwner& owner);

struct MarkerClaim {
  enum class Outcome {
    Claimed,        // the marker was free (or already this program's) and is set now
    OpenElsewhere,  // set by another program that may still run; left alone
    OwnerGone,      // set by a program on this host that runs no more; left alone
    Failed,         // the description file could not be read or written
  };
  Outcome outcome = Outcome::Failed;
  MarkerOwner owner;  // OpenElsewhere / OwnerGone: who set it, when known
};

// Checks the marker and, when it is free, sets it for this program, both
// under the lock.
MarkerClaim ClaimOpenMarker(const std::string& folder);
// Sets the marker for this program whatever it says (the user chose to open
// the project anyway).
bool TakeOverOpenMarker(const std::string& folder);
// Clears the marker when this program set it or nobody is named; a marker a
// later program took over stays as it is.
bool ReleaseOpenMarker(const std::string& folder);
// Releases every marker this process set and has not released yet (a
// program ending on a signal).
void ReleaseHeldOpenMarkers();

}  // namespace valmor::shell
