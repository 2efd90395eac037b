#include "reports/layout_fonts.h"

#include <vector>

#include "reports/rtf_prologue.h"

namespace valmor {
namespace {

constexpr const char* kFontKeys[] = {"headerfn",  "titelfn",   "titelvarfn",
                                     "testofn",   "formulefn", "impresafn",
                                     "doctypefn", "burofn",    "footerfn"};

}  // namespace

AccountingFonts::AccountingFonts(const LayoutSettings& settings, DocumentLayout& document)
    : settings_(settings), document_(document) {
  std::vector<std::string> names;
  for (const char* key : kFontKeys) names.push_back(settings.Font(key).name);
  document.fonts = BuildFontTable(names);
}

std::string AccountingFonts::operator()(int font) const {
  return "\\f" + std::to_string(document_.fonts.numbers[font]) + "\\fs" +
         std::to_string(2 * settings_.Font(kFontKeys[font]).points) + " ";
}

}  // namespace valmor
