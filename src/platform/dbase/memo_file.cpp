#include "platform/dbase/memo_file.h"

#include "platform/dbase/file_io.h"
#include "platform/dbase/file_locks.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace valmor::dbase {

namespace {
constexpr char kMemoEnd = 0x1A;

// Blocks an appended memo takes: its text, 0x1A 0x1A, padded to whole blocks.
uint64_t BlocksAppended(uint64_t length) {
  return (length + 2 + kMemoBlockSize - 1) / kMemoBlockSize;
}

uint64_t BlocksInFile(uint64_t fileSize) {
  return (fileSize + kMemoBlockSize - 1) / kMemoBlockSize;
}
}  // namespace

bool MemoTextAt(std::string_view file, uint32_t block, std::string_view& text,
                std::string& error) {
  text = {};
  if (block == 0) return true;
  const uint64_t start = static_cast<uint64_t>(block) * kMemoBlockSize;
  if (start >= file.size()) {
    error = "memo block " + std::to_string(block) + " lies past the end of the memo file";
    return false;
  }
  const std::string_view rest = file.substr(static_cast<size_t>(start));
  text = rest.substr(0, std::min(rest.find(kMemoEnd), rest.size()));
  return true;
}

uint64_t MemoBlocksOwned(uint64_t length) {
  return (length + 1 + kMemoBlockSize - 1) / kMemoBlockSize;
}

bool ParseMemoHeader(std::string_view file, uint32_t& nextFreeBlock, std::string& error) {
  if (file.size() < kMemoBlockSize) {
    error = "memo file is shorter than its 512-byte header";
    return false;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(file.data());
  nextFreeBlock = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return true;
}

MemoFreeSpace CheckMemoFreeSpace(uint32_t headerNextFree, uint64_t fileSize) {
  MemoFreeSpace space;
  const uint64_t blocks = std::max<uint64_t>(BlocksInFile(fileSize), 1);
  if (blocks >= kMemoBlockLimit) {
    space.nextFree = kMemoBlockLimit;
    space.refusal = "the memo file holds " + std::to_string(blocks) +
                    " blocks, more than a memo file can address; no memo can be written";
    return space;
  }
  // A next-free block beyond the file (or pointing at the header) cannot be
  // right: appending there would leave a hole of up to 2 TB and wrap the
  // counter onto the stored memos. The blocks the file holds are all in use,
  // so the file's end is where new memos go. A next-free block below the end
  // (a write cut short after its data) is never used: that would overwrite
  // what lies there.
  space.headerWrong = headerNextFree == 0 || headerNextFree > blocks;
  space.nextFree = std::max<uint64_t>(headerNextFree, blocks);
  if (space.headerWrong) space.nextFree = blocks;
  return space;
}

std::unique_ptr<MemoFile> MemoFile::Open(const std::filesystem::path& path, std::string& error,
                                         bool readOnly) {
  std::unique_ptr<MemoFile> memo(new MemoFile);
  memo->path_ = path.string();
  memo->fd_ = readOnly ? -1 : ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  memo->writable_ = memo->fd_ >= 0;
  if (memo->fd_ < 0) memo->fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (memo->fd_ < 0) {
    error = "cannot open memo file " + path.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat st{};
  if (::fstat(memo->fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "cannot read memo file " + path.string();
    return nullptr;
  }
  memo->fileSize_ = static_cast<uint64_t>(st.st_size);
  if (!memo->EnsureMapped(error)) return nullptr;
  std::string_view bytes(static_cast<const char*>(memo->map_), memo->mapSize_);
  uint32_t next = 1;
  if (!ParseMemoHeader(bytes, next, error)) {
    error = path.string() + ": " + error;
    return nullptr;
  }
  // A wrong next-free block is repaired under the lock by the first write
  // (which checks the header again); opening alone changes nothing.
  memo->refusal_ = CheckMemoFreeSpace(next, memo->fileSize_).refusal;
  return memo;
}

bool MemoFile::Create(const std::filesystem::path& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create memo file " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string header(kMemoBlockSize, '\0');
  header[0] = 1;
  const bool ok = WriteAllAt(fd, header.data(), header.size(), 0) && SyncFile(fd);
  ::close(fd);
  if (!ok) error = "cannot write memo file " + path.string();
  return ok;
}

MemoFile::~MemoFile() {
  if (map_ != nullptr) ::munmap(map_, mapSize_);
  if (fd_ >= 0) ::close(fd_);
}

bool MemoFile::EnsureMapped(std::string& error) {
  if (map_ != nullptr && mapSize_ == fileSize_) return true;
  if (map_ != nullptr) {
    ::munmap(map_, mapSize_);
    map_ = nullptr;
    mapSize_ = 0;
  }
  if (fileSize_ == 0) return true;
  void* p = ::mmap(nullptr, fileSize_, PROT_READ, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) {
    error = std::string("cannot map memo file: ") + std::strerror(errno);
    return false;
  }
  map_ = p;
  mapSize_ = fileSize_;
  return true;
}

// Takes the file's size anew (another program may have appended) and maps
// the file again when `remap` and the size changed.
bool MemoFile::Refresh(bool remap, std::string& error) {
  struct stat st{};
  if (::fstat(fd_, &st) != 0) {
    error = "cannot read memo file " + path_ + ": " + std::strerror(errno);
    return false;
  }
  fileSize_ = static_cast<uint64_t>(st.st_size);
  return !remap || EnsureMapped(error);
}

bool MemoFile::Read(uint32_t block, std::string_view& text, std::string& error) {
  std::string_view bytes(static_cast<const char*>(map_), mapSize_);
  const bool found = MemoTextAt(bytes, block, text, error);
  // A block past the mapped end, or a memo running to it, may lie in what
  // was appended since (here or by another program).
  if (found && (block == 0 || text.data() + text.size() < bytes.data() + bytes.size()))
    return true;
  const uint64_t before = mapSize_;
  if (!Refresh(true, error)) return false;
  if (mapSize_ == before) return found;
  bytes = std::string_view(static_cast<const char*>(map_), mapSize_);
  return MemoTextAt(bytes, block, text, error);
}

bool MemoFile::Write(uint32_t oldBlock, std::string_view text, uint32_t& newBlock,
                     std::string& error) {
  newBlock = 0;
  if (text.empty()) return true;
  if (!writable_) {
    error = "memo file " + path_ + " is read-only";
    return false;
  }
  if (text.find(kMemoEnd) != std::string_view::npos) {
    error = "a memo cannot hold the byte 0x1A, which ends it";
    return false;
  }
  if (!refusal_.empty()) {
    error = path_ + ": " + refusal_;
    return false;
  }
  // Other engines lock the memo file's first byte while they write memos.
  ScopedLock lock;
  if (!lock.Take(fd_, 0, LockMode::kWrite, error)) {
    error = "memo file " + path_ + ": " + error;
    return false;
  }
  return WriteLocked(oldBlock, text, newBlock, error);
}

bool MemoFile::WriteLocked(uint32_t oldBlock, std::string_view text, uint32_t& newBlock,
                           std::string& error) {
  unsigned char header[4] = {};
  // Appending needs no mapping; only a rewrite reads the old memo.
  if (::pread(fd_, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
      !Refresh(oldBlock != 0, error)) {
    error = "cannot read the header of memo file " + path_;
    return false;
  }
  const uint32_t headerNext =
      header[0] | (header[1] << 8) | (header[2] << 16) | (static_cast<uint32_t>(header[3]) << 24);
  const MemoFreeSpace space = CheckMemoFreeSpace(headerNext, fileSize_);
  if (!space.refusal.empty()) {
    refusal_ = space.refusal;
    error = path_ + ": " + refusal_;
    return false;
  }
  uint64_t target = 0;
  uint64_t room = 0;
  if (oldBlock != 0 && oldBlock < space.nextFree) {
    std::string_view old;
    std::string ignored;
    std::string_view bytes(static_cast<const char*>(map_), mapSize_);
    if (MemoTextAt(bytes, oldBlock, old, ignored)) {
      const uint64_t end = std::min(oldBlock + MemoBlocksOwned(old.size()), space.nextFree);
      room = (end - oldBlock) * kMemoBlockSize;
      if (text.size() + 1 <= room) target = oldBlock;
    }
  }
  const bool append = target == 0;
  uint64_t nextFree = space.nextFree;
  scratch_.assign(text);
  scratch_.push_back(kMemoEnd);
  if (append) {
    const uint64_t needed = BlocksAppended(text.size());
    if (nextFree + needed > kMemoBlockLimit) {
      error = "memo file " + path_ + " is full: a memo of " + std::to_string(text.size()) +
              " bytes would end past block " + std::to_string(kMemoBlockLimit);
      return false;
    }
    target = nextFree;
    nextFree += needed;
    scratch_.push_back(kMemoEnd);
    scratch_.resize(static_cast<size_t>(needed * kMemoBlockSize), '\0');
  } else if (scratch_.size() < room) {
    scratch_.push_back(kMemoEnd);  // the second one only where the memo owns the byte
  }
  const uint64_t at = target * kMemoBlockSize;
  unsynced_ = true;
  if (!WriteAllAt(fd_, scratch_.data(), scratch_.size(), at)) {
    error = "cannot write memo file " + path_ + ": " + std::strerror(errno);
    return false;
  }
  if (append || space.headerWrong) {
    for (int i = 0; i < 4; ++i)
      header[i] = static_cast<unsigned char>((nextFree >> (8 * i)) & 0xFF);
    if (!WriteAllAt(fd_, reinterpret_cast<const char*>(header), 4, 0)) {
      error = "cannot write the header of memo file " + path_ + ": " + std::strerror(errno);
      return false;
    }
  }
  fileSize_ = std::max(fileSize_, at + scratch_.size());
  newBlock = static_cast<uint32_t>(target);
  return true;
}

bool MemoFile::Sync(std::string& error) {
  if (!unsynced_) return true;
  if (!SyncFile(fd_)) {
    error = "cannot write memo file " + path_ + " to the disk: " + std::strerror(errno);
    return false;
  }
  unsynced_ = false;
  return true;
}

}  // namespace valmor::dbase
