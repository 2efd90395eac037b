// Fuzzes reading memos from a memo file held in memory.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dbase/memo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  std::string error;
  uint32_t next = 0;
  if (!valmor::dbase::ParseMemoHeader(file, next, error)) return 0;
  for (uint32_t block : {0u, 1u, 2u, 3u, next, next - 1, next + 1}) {
    std::string_view text;
    if (valmor::dbase::MemoTextAt(file, block, text, error)) {
      volatile char sink = text.empty() ? 0 : text.back();
      (void)sink;
    }
  }
  return 0;
}
