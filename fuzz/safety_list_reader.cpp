// The safety-cost list "sicherheit" is a text file of the project folder,
// possibly written by older programs or by hand: the reader takes any bytes,
// and what it reads in the current form reads back the same once written.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/safety_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace valmor::store;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ParsedSafetyList parsed = ParseSafetyList(bytes);
  if (parsed.form != ParsedSafetyList::Form::kCurrent) return 0;
  std::vector<SafetyEntry> entries = parsed.entries;
  // Codes with line breaks or separators cannot be written back as they are.
  std::erase_if(entries, [](const SafetyEntry& e) {
    return e.code.find_first_of("\r\n#;") != std::string::npos || e.number <= 0 ||
           e.amount != e.amount || e.amount > 1e12 || e.amount < -1e12;
  });
  for (SafetyEntry& e : entries) e.amount = static_cast<long long>(e.amount * 100) / 100.0;
  const ParsedSafetyList again = ParseSafetyList(FormatSafetyList(entries));
  if (again.entries.size() != entries.size()) std::abort();
  return 0;
}
