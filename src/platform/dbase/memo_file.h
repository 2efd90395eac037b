#pragma once
// dBASE III memo files (".dbt"): 512-byte blocks; block 0 is the header whose
// first four bytes (little-endian) give the next free block. A memo starts
// at a block boundary and ends at its first 0x1A; the table's memo field
// holds the number of its first block as ten right-aligned digits (blank: no
// memo). This engine ends a memo it appends with 0x1A 0x1A and pads it to
// whole blocks; other engines end a memo of 511 bytes (1023, ...) in one
// block and let the second 0x1A spill into the next block, which then belongs
// to the next memo. So the blocks a memo owns follow from its length: its
// text and the first 0x1A.
//
// Memo files are shared with other programs: every write holds the write
// lock on the file's first byte (fcntl, as other xBase engines take it) and,
// under that lock, reads the header and the file's size again before it
// appends and writes the new next-free block.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace valmor::dbase {

inline constexpr uint32_t kMemoBlockSize = 512;
// The largest next-free block the 32-bit header can hold; every memo ends
// below it (and so its first block fits the ten-digit memo field).
inline constexpr uint64_t kMemoBlockLimit = 0xFFFFFFFFu;

// The text of the memo starting at `block` in the memo file `file`: its bytes
// up to the first 0x1A. Block 0 is "no memo" (empty text). A block past the
// end of the file is an error; a memo without terminator ends at the end of
// the file.
bool MemoTextAt(std::string_view file, uint32_t block, std::string_view& text,
                std::string& error);

// The number of blocks a memo of `length` bytes owns: its text and the 0x1A
// that ends it.
uint64_t MemoBlocksOwned(uint64_t length);

// Reads the header of a memo file's bytes; false with `error` if it is bad.
bool ParseMemoHeader(std::string_view file, uint32_t& nextFreeBlock, std::string& error);

// What a header's next-free block says, checked against the file's size.
struct MemoFreeSpace {
  uint64_t nextFree = 1;  // where the next memo can go without harm
  bool headerWrong = false;  // the header must be rewritten with `nextFree`
  std::string refusal;  // not empty: no memo can be written safely
};
MemoFreeSpace CheckMemoFreeSpace(uint32_t headerNextFree, uint64_t fileSize);

class MemoFile {
 public:
  // Opens an existing memo file (read-write when possible and not
  // `readOnly`). A header whose next-free block cannot be right is repaired
  // from the file's size with the next write, or writes are refused when
  // that is not safe; reading works either way.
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
  // reuses the blocks `oldBlock`'s memo owns when the new text and its 0x1A
  // fit into them, and otherwise appends at the end of the file. A text
  // holding 0x1A cannot be stored.
  bool Write(uint32_t oldBlock, std::string_view text, uint32_t& newBlock, std::string& error);
  // Flushes what was written since the last sync to the disk.
  bool Sync(std::string& error);
  // Why writes are refused (empty when they are not).
  const std::string& WriteRefusal() const { return refusal_; }

 private:
  MemoFile() = default;
  bool EnsureMapped(std::string& error);
  bool Refresh(bool remap, std::string& error);
  bool WriteLocked(uint32_t oldBlock, std::string_view text, uint32_t& newBlock,
                   std::string& error);

  std::string path_;
  int fd_ = -1;
  bool writable_ = false;
  bool unsynced_ = false;
  void* map_ = nullptr;
  uint64_t mapSize_ = 0;
  uint64_t fileSize_ = 0;
  std::string refusal_;
  std::string scratch_;
};

}  // namespace valmor::dbase
