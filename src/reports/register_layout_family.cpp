/*
 * Derives the register's and the summary's layout families from the daywork lists' family, each
 * made once in a function-local static. The register's family also drops the "testofn" font key.
 */
#include "reports/register_layout_family.h"

#include <algorithm>

#include "reports/regie_layout.h"

namespace valmor {

const LayoutFamily& RegisterLayoutFamily() {
  static const LayoutFamily family = [] {
    LayoutFamily f = RegieLayoutFamily();
    f.windowName = "TRtfStRegMask";
    std::erase_if(f.fonts, [](const LayoutFontKey& key) { return key.nameKey == "testofn"; });
    return f;
  }();
  return family;
}

const LayoutFamily& SummaryLayoutFamily() {
  static const LayoutFamily family = [] {
    LayoutFamily f = RegieLayoutFamily();
    f.windowName = "TRtfStSomMask";
    return f;
  }();
  return family;
}

}  // namespace valmor
