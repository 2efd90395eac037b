#include "platform/dbase/file_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

namespace valmor::dbase {

namespace {
std::atomic<long long> waitMs{10000};
// Cleared when the system refuses open-file-description locks.
std::atomic<bool> ofdLocks{true};

// One try; 0, or the errno of the failure (EAGAIN/EACCES: held elsewhere).
int TryLock(int fd, uint64_t offset, uint64_t length, short type) {
  struct flock fl{};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = static_cast<off_t>(length);
  for (;;) {
#ifdef F_OFD_SETLK
    if (ofdLocks.load(std::memory_order_relaxed)) {
      fl.l_pid = 0;
      if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return 0;
      if (errno == EINVAL) {
        ofdLocks = false;
        continue;
      }
      if (errno == EINTR) continue;
      return errno;
    }
#endif
    if (::fcntl(fd, F_SETLK, &fl) == 0) return 0;
    if (errno == EINTR) continue;
    return errno;
  }
}

bool HeldElsewhere(int err) { return err == EAGAIN || err == EACCES || err == EWOULDBLOCK; }

// Calls `attempt` until it succeeds, fails for another reason than a
// conflict, or `wait` has passed; sleeps a growing while between tries.
template <typename Attempt>
int Retry(std::chrono::milliseconds wait, Attempt attempt) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    const int err = attempt();
    if (err == 0 || !HeldElsewhere(err)) return err;
    if (std::chrono::steady_clock::now() >= deadline) return err;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
}

int TryFlock(int fd, int op) {
  for (;;) {
    if (::flock(fd, op | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}
}  // namespace

std::chrono::milliseconds LockWait() { return std::chrono::milliseconds(waitMs.load()); }
void SetLockWait(std::chrono::milliseconds wait) { waitMs = wait.count(); }

bool LockBytes(int fd, uint64_t offset, uint64_t length, LockMode mode, std::string& error) {
  const short type = mode == LockMode::kRead ? F_RDLCK : F_WRLCK;
  const auto wait = LockWait();
  const int err = Retry(wait, [&] { return TryLock(fd, offset, length, type); });
  if (err == 0) return true;
  if (HeldElsewhere(err))
    error = "another program holds the lock; gave up after " +
            std::to_string(wait.count() / 1000.0).substr(0, 4) + " s";
  else
    error = std::string("cannot lock: ") + std::strerror(err);
  return false;
}

void UnlockBytes(int fd, uint64_t offset, uint64_t length) {
  TryLock(fd, offset, length, F_UNLCK);
}

bool ShareFile(int fd) {
  const int err = Retry(std::chrono::milliseconds(1000), [&] { return TryFlock(fd, LOCK_SH); });
  // File systems without flock() support leave tables unguarded against an
  // exclusive open, as before.
  return err == 0 || !HeldElsewhere(err);
}

bool OpenElsewhere(int fd) {
  // Turning the shared lock into an exclusive one works only when nobody
  // else holds the file; either way the shared lock is taken back (a failed
  // conversion has released it).
  const int err = TryFlock(fd, LOCK_EX);
  if (err != 0 && !HeldElsewhere(err)) return false;  // no flock() here: assume alone
  ShareFile(fd);
  return err != 0;
}

bool ScopedLock::Take(int fd, uint64_t offset, LockMode mode, std::string& error) {
  Release();
  if (!LockBytes(fd, offset, 1, mode, error)) return false;
  fd_ = fd;
  offset_ = offset;
  return true;
}

void ScopedLock::Release() {
  if (fd_ < 0) return;
  UnlockBytes(fd_, offset_, 1);
  fd_ = -1;
}

}  // namespace valmor::dbase
