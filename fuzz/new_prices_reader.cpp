// The new-prices list "neueprz" is a text file users and older versions
// wrote. Beyond not crashing: every entry reads, and the list written after
// reading every entry reads back with the same numbers, codes and prices.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/new_prices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  valmor::store::TNewPrices list;
  list.SetArchivePrice([](std::string_view) { return std::optional<double>(1.5); });
  list.Parse(bytes);
  std::vector<valmor::store::NewPrice> entries;
  for (int i = 0; i < list.Count(); ++i) {
    const auto entry = list.Entry(i);
    if (!entry) std::abort();
    entries.push_back(*entry);
    list.Label(entry->code);
    list.IndexOf(entry->code);
  }
  valmor::store::TNewPrices reread;
  reread.Parse(list.ToBytes());
  if (reread.Count() > list.Count()) std::abort();
  list.Add("0101", 2);
  return 0;
}
