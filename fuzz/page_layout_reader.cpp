// Page layouts are read from "beschr.ini" and "valmor.ini", which users and
// other programs edit. Any bytes must load into values the window can hold
// (malformed ones fall back to their defaults), and the layout built from them
// must be writable and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/profile/profile_file.h"
#include "reports/font_metrics.h"
#include "reports/page_layout_build.h"
#include "reports/page_layout_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace valmor;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto project = ProfileFile::FromText(bytes);
  const auto program = ProfileFile::FromText(bytes.substr(size / 2));
  const auto& family = EstimateLayoutFamily();
  const auto loaded = LoadLayout(family, project, program, "RtfKst");
  for (const auto& n : family.numbers) {
    const int v = loaded.settings.Number(n.key);
    if (v < 0 || v > kMaxLayoutDistance) std::abort();
  }
  for (const auto& f : family.fonts) {
    const int points = loaded.settings.Font(f.nameKey).points;
    if (points < kMinFontPoints || points > kMaxFontPoints) std::abort();
  }
  for (bool landscape : {false, true}) {
    const auto layout =
        BuildEstimateLayout(loaded.settings, landscape, landscape, ApproximateFontMetrics());
    if (layout.prologue.empty() || layout.formulaCharLimit < 0) std::abort();
  }
  auto copy = ProfileFile::FromText("");
  if (!SaveLayout(loaded.settings, copy, "RtfKst")) std::abort();
  const auto again = LoadLayout(family, copy, program, "RtfKst");
  if (!(again.settings == loaded.settings) || !again.replacedKeys.empty()) std::abort();
  return 0;
}
