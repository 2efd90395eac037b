// Fuzzes reading an index file held in memory (header, pages, tree walk) and
// the index group file format.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dbase/group_file.h"
#include "platform/dbase/ntx_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto contents = valmor::dbase::ParseNtx(file, error)) {
    // What was read must be written back into a readable file.
    const std::string again =
        valmor::dbase::NtxBytes(contents->header, contents->entries, contents->count);
    auto reread = valmor::dbase::ParseNtx(again, error);
    if (!reread || reread->count != contents->count) __builtin_trap();
  }
  (void)valmor::dbase::ParseGroupFile(file);
  return 0;
}
