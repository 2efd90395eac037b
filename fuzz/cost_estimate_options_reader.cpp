// The cost estimate's option set "KostenSet" is read from the per-user
// settings file, which users and other programs edit. Any bytes must load
// into options the window can show (malformed values keep their defaults),
// survive a print run's normalising, and be written and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/profile/profile_file.h"
#include "reports/cost_estimate_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace valmor;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto settings = ProfileFile::FromText(bytes);
  const TCostEstimateOptions loaded = LoadCostEstimateOptions(settings, TitleLanguage::Bilingual);
  const auto inRange = [](auto value) {
    const int n = static_cast<int>(value);
    return n >= 0 && n <= 2;
  };
  if (!inRange(loaded.currency) || !inRange(loaded.sumLevel) || !inRange(loaded.headings)) {
    std::abort();
  }
  const TCostEstimateOptions effective = EffectiveOptions(loaded);
  if (!loaded.bilingual && effective.layout != BilingualLayout::kNoTable) std::abort();
  auto copy = ProfileFile::FromText("");
  if (!SaveCostEstimateOptions(loaded, copy)) std::abort();
  const TCostEstimateOptions again = LoadCostEstimateOptions(copy, TitleLanguage::Bilingual);
  if (again.currency != loaded.currency || again.sumLevel != loaded.sumLevel ||
      again.headings != loaded.headings || again.bilingual != loaded.bilingual ||
      again.formulas != loaded.formulas || again.normal9899 != loaded.normal9899) {
    std::abort();
  }
  return 0;
}
