#include "reports/layout_fonts.h"

#include <algorithm>
#include <vector>

#include "reports/rtf_prologue.h"

namespace valmor {
namespace {

constexpr const char* kFontKeys[] = {"headerfn",  "titelfn",   "titelvarfn",
                                     "testofn",   "formulefn", "impresafn",
                                     "doctypefn", "burofn",    "footerfn"};

// The key `font` is read from: a family without that font (the register has
// no text font) writes those texts in its formula font.
const char* KeyOf(const LayoutSettings& settings, int font) {
  const auto& fonts = settings.Family().fonts;
  const bool held = std::any_of(fonts.begin(), fonts.end(), [&](const LayoutFontKey& key) {
    return key.nameKey == kFontKeys[font];
  });
  return held ? kFontKeys[font] : "formulefn";
}

}  // namespace

AccountingFonts::AccountingFonts(const LayoutSettings& settings, DocumentLayout& document)
    : settings_(settings), document_(document) {
  std::vector<std::string> names;
  for (int font = kHeader; font <= kFooter; ++font) {
    names.push_back(settings.Font(KeyOf(settings, font)).name);
  }
  document.fonts = BuildFontTable(names);
}

std::string AccountingFonts::operator()(int font) const {
  return "\\f" + std::to_string(document_.fonts.numbers[font]) + "\\fs" +
         std::to_string(2 * settings_.Font(KeyOf(settings_, font)).points) + " ";
}

}  // namespace valmor
