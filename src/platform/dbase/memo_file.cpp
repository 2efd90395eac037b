#include "platform/dbase/memo_file.h"

#include "platform/dbase/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace valmor::dbase {

namespace {
uint32_t BlocksFor(size_t textLength) {
  return static_cast<uint32_t>((textLength + 2 + kMemoBlockSize - 1) / kMemoBlockSize);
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
  const char* begin = file.data() + start;
  const char* end = file.data() + file.size();
  const char* p = begin;
  while (p < end) {
    const void* hit = std::memchr(p, 0x1A, static_cast<size_t>(end - p));
    if (hit == nullptr) break;
    const char* q = static_cast<const char*>(hit);
    if (q + 1 < end && q[1] == 0x1A) {
      text = std::string_view(begin, static_cast<size_t>(q - begin));
      return true;
    }
    p = q + 1;
  }
  // No terminator: the memo runs to the end of the file.
  text = std::string_view(begin, static_cast<size_t>(end - begin));
  return true;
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

std::unique_ptr<MemoFile> MemoFile::Open(const std::filesystem::path& path, std::string& error,
                                         bool readOnly) {
  std::unique_ptr<MemoFile> memo(new MemoFile);
  memo->fd_ = readOnly ? -1 : ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  memo->writable_ = memo->fd_ >= 0;
  if (memo->fd_ < 0) memo->fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (memo->fd_ < 0) {
    error = "cannot open memo file " + path.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat st{};
  if (::fstat(memo->fd_, &st) != 0) {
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
  // Never trust a next-free pointer that would overwrite existing blocks.
  const uint64_t used = (memo->fileSize_ + kMemoBlockSize - 1) / kMemoBlockSize;
  memo->nextFree_ = static_cast<uint32_t>(std::max<uint64_t>({uint64_t{next}, used, uint64_t{1}}));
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
  const bool ok = WriteAllAt(fd, header.data(), header.size(), 0);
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

bool MemoFile::Read(uint32_t block, std::string_view& text, std::string& error) {
  if (!EnsureMapped(error)) return false;
  std::string_view bytes(static_cast<const char*>(map_), mapSize_);
  return MemoTextAt(bytes, block, text, error);
}

bool MemoFile::Write(uint32_t oldBlock, std::string_view text, uint32_t& newBlock,
                     std::string& error) {
  newBlock = 0;
  if (text.empty()) return true;
  if (!writable_) {
    error = "memo file is read-only";
    return false;
  }
  const uint32_t needed = BlocksFor(text.size());
  uint32_t target = 0;
  if (oldBlock != 0) {
    std::string_view old;
    std::string ignored;
    if (Read(oldBlock, old, ignored) && BlocksFor(old.size()) >= needed &&
        static_cast<uint64_t>(oldBlock) * kMemoBlockSize + old.size() + 2 <= fileSize_) {
      target = oldBlock;
    }
  }
  const bool append = target == 0;
  if (append) target = nextFree_;
  scratch_.assign(text);
  scratch_.push_back(0x1A);
  scratch_.push_back(0x1A);
  if (append) scratch_.resize(static_cast<size_t>(needed) * kMemoBlockSize, '\0');
  const uint64_t at = static_cast<uint64_t>(target) * kMemoBlockSize;
  if (!WriteAllAt(fd_, scratch_.data(), scratch_.size(), at)) {
    error = std::string("cannot write memo file: ") + std::strerror(errno);
    return false;
  }
  if (at + scratch_.size() > fileSize_) fileSize_ = at + scratch_.size();
  if (append) {
    nextFree_ = target + needed;
    unsigned char header[4];
    for (int i = 0; i < 4; ++i) header[i] = static_cast<unsigned char>((nextFree_ >> (8 * i)) & 0xFF);
    if (!WriteAllAt(fd_, reinterpret_cast<const char*>(header), 4, 0)) {
      error = "cannot write memo file header";
      return false;
    }
  }
  newBlock = target;
  return true;
}

}  // namespace valmor::dbase
