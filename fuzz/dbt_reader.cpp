// Fuzzes reading memos from a memo file held in memory, and the check of its
// next-free block against its size.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dbase/memo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace valmor::dbase;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  std::string error;
  uint32_t next = 0;
  if (!ParseMemoHeader(file, next, error)) return 0;
  const MemoFreeSpace space = CheckMemoFreeSpace(next, file.size());
  if (space.refusal.empty() && (space.nextFree == 0 || space.nextFree >= kMemoBlockLimit ||
                                space.nextFree * kMemoBlockSize < file.size()))
    __builtin_trap();  // the next memo would overwrite the header or stored memos
  for (uint32_t block : {0u, 1u, 2u, 3u, next, next - 1, next + 1}) {
    std::string_view text;
    if (MemoTextAt(file, block, text, error)) {
      if (text.find('\x1A') != std::string_view::npos) __builtin_trap();
      if (block != 0 && block < space.nextFree &&
          block + MemoBlocksOwned(text.size()) > space.nextFree + 1)
        __builtin_trap();  // a memo owning blocks past the file's end
      volatile char sink = text.empty() ? 0 : text.back();
      (void)sink;
    }
  }
  return 0;
}
