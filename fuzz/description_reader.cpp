// A project's "beschr.ini" comes from other programs and hand edits: reading
// the description record from any bytes must not crash, keep the contract
// count within its slots, and a record written back must read the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/profile/profile_file.h"
#include "shell/description_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace valmor;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto file = ProfileFile::FromText(bytes);
  shell::Description record;
  shell::ReadAccountingData(file, record);
  shell::ReadDescription(file, record);
  if (record.znum < 0 || record.znum > shell::kMaxSupplementaryContracts) std::abort();
  (void)shell::DescribeRecord(file, record, false);

  auto copy = ProfileFile::FromText(bytes);
  shell::WriteDescription(copy, record);
  shell::WriteAccountingData(copy, record);
  const auto reread = ProfileFile::FromText(copy.ToBytes());
  shell::Description again;
  shell::ReadAccountingData(reread, again);
  shell::ReadDescription(reread, again);
  // "euro"/"newfmt" are not written by a save; everything else must survive.
  again.euro = record.euro;
  again.newfmt = record.newfmt;
  if (!(again == record)) std::abort();
  return 0;
}
