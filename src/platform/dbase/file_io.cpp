/*
 * Wraps the POSIX calls for positional writes, whole-file reads, syncing and replacing a file in
 * one step. ReplaceFile chains them: it removes stale temporaries, writes a temporary beside the
 * target, syncs it, renames it over the target and syncs the folder. Each loop retries a call that
 * EINTR interrupted.
 */
#include "platform/dbase/file_io.h"

#include "platform/dbase/temp_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace valmor::dbase {

bool WriteAllAt(int fd, const char* data, size_t size, uint64_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    // A pwrite that writes zero bytes counts as a failure, so the loop cannot spin forever.
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st{};
  // Only regular files within `limit` are read; the size comes from fstat, so a file that grows
  // meanwhile is read only up to that size.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > limit) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  // A read error or an early end stops the loop, and the result is cut to what was read, so a file
  // that shrinks gives fewer bytes rather than nothing.
  out.resize(done);
  return out;
}

bool SyncFile(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool SyncFolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  // A folder that cannot be opened for reading or synced on its file system
  // keeps the rename as durable as the file system makes it.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool ok = SyncFile(fd) || errno == EINVAL || errno == EROFS;
  ::close(fd);
  return ok;
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  RemoveStaleTemps(path);
  std::filesystem::path temp;
  const int fd = CreateTempBeside(path, temp, error);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The data reaches the disk before the new name does, so that a power loss
  // leaves either the old file or the whole new one.
  const bool written = done == bytes.size() && SyncFile(fd);
  // errno is saved before close can change it, so the message names the write or sync failure and
  // not a later close failure.
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    const int code = written ? errno : writeErrno;
    ::unlink(temp.c_str());
    error = "cannot write " + path.string() + ": " + std::strerror(code != 0 ? code : EIO);
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path.string() + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename has already happened here, so false means the new content is in place but may not
  // survive a power loss.
  if (!SyncFolderOf(path)) {
    error = "cannot sync the folder of " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace valmor::dbase
