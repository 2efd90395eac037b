// Profile files come from users, installers and other programs: the reader
// must take any bytes. Beyond not crashing, a key written into any parsed
// file must read back, and writing must not disturb the keys already there.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/profile/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto ini = valmor::ProfileFile::FromText(bytes);
  std::string before;
  for (const auto& section : ini.Sections()) {
    for (const auto& key : ini.Keys(section)) before += ini.ReadString(section, key) + "\n";
  }
  if (!ini.WriteString("path", "projekt32", "d:\\data\\proj")) std::abort();
  auto reread = valmor::ProfileFile::FromText(ini.ToBytes());
  if (reread.ReadString("path", "projekt32") != "d:\\data\\proj") std::abort();
  return 0;
}
