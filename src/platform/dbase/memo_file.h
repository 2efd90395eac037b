#pragma once
// dBASE III memo files (".dbt"): 512-byte blocks; block 0 is the header whose
// first four bytes (little-endian) give the next free block. A memo starts
// at a block boundary and ends with 0x1A 0x1A; the table's memo field holds
// the number of its first block as ten right-aligned digits (blank: no memo).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace valmor::dbase {

inline constexpr uint32_t kMemoBlockSize = 512;

// The text of the memo starting at `block` in the memo file `file` (all of
// its bytes). Block 0 is "no memo" (empty text). A block past the end of the
// file is an error; a memo without terminator ends at the end of the file.
bool MemoTextAt(std::string_view file, uint32_t block, std::string_view& text,
                std::string& error);

// Reads the header of a memo file's bytes; false with `error` if it is bad.
bool ParseMemoHeader(std::string_view file, uint32_t& nextFreeBlock, std::string& error);

class MemoFile {
 public:
  // Opens an existing memo file (read-write when possible and not
  // `readOnly`).
  static std::unique_ptr<MemoFile> Open(const std::filesystem::path& path, std::string& error,
                                        bool readOnly = false);
  // Writes an empty memo file (header only), replacing any file there.
  static bool Create(const std::filesystem::path& path, std::string& error);
  ~MemoFile();
  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  // The memo at `block`; the view stays valid until the next Read or Write.
  bool Read(uint32_t block, std::string_view& text, std::string& error);
  // Stores `text` and gives the block it starts at (0 for an empty text). It
  // reuses the blocks of `oldBlock` when the new text fits into them, and
  // otherwise appends at the end of the file.
  bool Write(uint32_t oldBlock, std::string_view text, uint32_t& newBlock, std::string& error);

 private:
  MemoFile() = default;
  bool EnsureMapped(std::string& error);

  int fd_ = -1;
  bool writable_ = false;
  void* map_ = nullptr;
  uint64_t mapSize_ = 0;
  uint64_t fileSize_ = 0;
  uint32_t nextFree_ = 1;
  std::string scratch_;
};

}  // namespace valmor::dbase
