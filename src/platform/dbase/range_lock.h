#pragma once
// POSIX record locks (fcntl) on a byte range of an open file, the way xBase
// engines sharing files lock each other out. Open-file-description locks are
// used where the system has them (they belong to the open file, not to the
// process), classic process locks otherwise; both kinds exclude each other
// across processes and, through the file server, across machines.
#include <chrono>
#include <cstdint>
#include <string>

namespace valmor::dbase {

inline constexpr std::chrono::milliseconds kLockWait{10000};

class RangeLock {
 public:
  RangeLock() = default;
  ~RangeLock() { Unlock(); }
  RangeLock(const RangeLock&) = delete;
  RangeLock& operator=(const RangeLock&) = delete;

  // Takes a write lock on `length` bytes at `offset` of `fd`, waiting at most
  // `wait` for another holder to let go; false with `error` otherwise.
  bool Lock(int fd, uint64_t offset, uint64_t length, std::chrono::milliseconds wait,
            std::string& error);
  void Unlock();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  int command_ = 0;
  uint64_t offset_ = 0;
  uint64_t length_ = 0;
};

}  // namespace valmor::dbase
