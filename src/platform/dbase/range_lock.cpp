/*
 * Takes and releases a POSIX write lock on a byte range without blocking, retrying with a growing
 * pause until a deadline. Lock tries open-file-description locks first and falls back to process
 * locks when fcntl rejects them. It remembers the command that worked, so Unlock releases with the
 * same kind.
 */
#include "platform/dbase/range_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace valmor::dbase {

namespace {
struct flock Range(short type, uint64_t offset, uint64_t length) {
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = static_cast<off_t>(length);
  lock.l_pid = 0;  // must be 0 for open-file-description locks
  return lock;
}

// One try: 0 when taken, EAGAIN when someone else holds it, another errno on
// failure. `command` becomes the fcntl command that worked.
int TryLock(int fd, uint64_t offset, uint64_t length, int& command) {
  // An interrupted call is retried. EACCES, which fcntl may report instead of EAGAIN for a held
  // lock, is folded into EAGAIN.
  for (;;) {
    struct flock lock = Range(F_WRLCK, offset, length);
    if (::fcntl(fd, command, &lock) == 0) return 0;
    const int code = errno;
    if (code == EINTR) continue;
    if (code == EINVAL && command == F_OFD_SETLK) {
      command = F_SETLK;  // the kernel or file system has no such locks
      continue;
    }
    return code == EACCES ? EAGAIN : code;
  }
}
}  // namespace

bool RangeLock::Lock(int fd, uint64_t offset, uint64_t length, std::chrono::milliseconds wait,
                     std::string& error) {
  // Any range held before is released first, so one object holds at most one lock.
  Unlock();
  int command = F_OFD_SETLK;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const int code = TryLock(fd, offset, length, command);
    if (code == 0) break;
    if (code != EAGAIN) {
      error = std::string("cannot lock the file: ") + std::strerror(code);
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      error = "the file stays locked by another program (waited " +
              std::to_string(wait.count() / 1000) + " s)";
      return false;
    }
    std::this_thread::sleep_for(pause);
    // Pauses of 1, 2, 4, ... ms, capped at 50, between tries.
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
  fd_ = fd;
  command_ = command;
  offset_ = offset;
  length_ = length;
  return true;
}

void RangeLock::Unlock() {
  if (fd_ < 0) return;
  struct flock lock = Range(F_UNLCK, offset_, length_);
  // Releases with the same command and range that took the lock; the descriptor stays open.
  while (::fcntl(fd_, command_, &lock) != 0 && errno == EINTR) {
  }
  fd_ = -1;
}

}  // namespace valmor::dbase
