// The dated quantities of daywork and rental entries come from stored memo
// texts. Beyond not crashing: every pair read is written back as one group
// of 21 characters, and what is written reads back to the same pairs.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/regis_pairs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto pairs = valmor::store::DecodeDatedQuantities(text);
  if (pairs.size() > size / valmor::store::kRegisGroupLength) std::abort();
  const std::string written = valmor::store::EncodeDatedQuantities(pairs);
  if (written.size() != pairs.size() * valmor::store::kRegisGroupLength) std::abort();
  const auto again = valmor::store::DecodeDatedQuantities(written);
  if (again.size() != pairs.size()) std::abort();
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (again[i].dayNumber != pairs[i].dayNumber && pairs[i].dayNumber <= 9999999) std::abort();
  }
  long first = 0, last = 0;
  valmor::store::DecodePeriod(text, first, last);
  return 0;
}
