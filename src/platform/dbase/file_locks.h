#pragma once
// Locks shared with other programs on the same tables, at the byte offsets
// Clipper-compatible engines use, so that they and this engine exclude each
// other:
//   record n         .dbf  offset 1000000000 + n, length 1  (write lock)
//   append / header  .dbf  offset 1000000000, length 1      (write lock)
//   index            .ntx  offset 1000000000, length 1      (read lock while
//                                                            reading, write
//                                                            lock while updating)
// The offsets lie far beyond any real file, so the locks never keep anybody
// from reading or writing the bytes themselves.
//
// On POSIX systems these are fcntl byte-range locks; open-file-description
// locks where the system has them (they also separate two opens of one file
// in this process and stay while another descriptor of the file closes),
// else classic process locks. A table open also holds a shared whole-file
// flock(), as other engines take for a shared open: an exclusive open
// elsewhere fails meanwhile, and its absence tells a table it is alone.
#include <chrono>
#include <cstdint>
#include <string>

namespace valmor::dbase {

inline constexpr uint64_t kLockBase = 1000000000;
inline uint64_t RecordLockOffset(uint32_t recordNumber) { return kLockBase + recordNumber; }
inline constexpr uint64_t kAppendLockOffset = kLockBase;
inline constexpr uint64_t kIndexLockOffset = kLockBase;

// How long a lock is waited for before the operation gives up; 10 s unless
// changed (tests shorten it).
std::chrono::milliseconds LockWait();
void SetLockWait(std::chrono::milliseconds wait);

enum class LockMode { kRead, kWrite };

// Locks `length` bytes at `offset` of the open file `fd`, waiting up to
// LockWait() while others hold a conflicting lock. False with `error` on a
// timeout or failure.
bool LockBytes(int fd, uint64_t offset, uint64_t length, LockMode mode, std::string& error);
void UnlockBytes(int fd, uint64_t offset, uint64_t length);

// Takes the shared whole-file lock of an open table, waiting briefly (an
// exclusive probe of another table may hold it for a moment). False when
// somebody holds the file exclusively.
bool ShareFile(int fd);
// True when another open of the file (in any process) holds its shared lock.
// `fd` must hold the shared lock; it holds it again afterwards.
bool OpenElsewhere(int fd);

// Holds a byte-range lock for a scope.
class ScopedLock {
 public:
  ScopedLock() = default;
  ~ScopedLock() { Release(); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;
  bool Take(int fd, uint64_t offset, LockMode mode, std::string& error);
  void Release();

 private:
  int fd_ = -1;
  uint64_t offset_ = 0;
};

}  // namespace valmor::dbase
