#include "reports/catalogue_layout.h"

#include <algorithm>

#include "reports/rtf_prologue.h"

namespace valmor {
namespace {

// The entry of the estimate family named `key`, with another default.
template <typename Key>
Key Pick(const std::vector<Key>& keys, const std::string& key) {
  const auto it = std::find_if(keys.begin(), keys.end(), [&](const Key& k) {
    if constexpr (std::is_same_v<Key, LayoutFontKey>) {
      return k.nameKey == key;
    } else {
      return k.key == key;
    }
  });
  return *it;
}

}  // namespace

const LayoutFamily& CatalogueLayoutFamily() {
  static const LayoutFamily family = [] {
    const LayoutFamily& estimate = EstimateLayoutFamily();
    LayoutFamily f;
    f.windowName = "TRtfStTxtMask";
    f.numbers = PageMarginKeys();
    for (const char* key : {"nummarg", "kodeleft", "testoleft", "testoright", "qntprezzo"}) {
      f.numbers.push_back(Pick(estimate.numbers, key));
    }
    // The catalogue's text keeps closer to the right edge than an estimate's.
    for (auto& n : f.numbers) {
      if (n.key == "testoright") n.defaultValue = 15;
    }
    for (const char* key : {"headerfn", "titelfn", "testofn", "doctypefn", "burofn", "footerfn"}) {
      f.fonts.push_back(Pick(estimate.fonts, key));
    }
    return f;
  }();
  return family;
}

DocumentLayout BuildCatalogueLayout(const LayoutSettings& settings, const FontMetrics& metrics) {
  // The estimate build places the formats; the fonts the catalogue has no
  // key for (formulas, quantities, totals) are its text font, so they add
  // nothing to the font table.
  LayoutSettings estimate(EstimateLayoutFamily());
  for (const auto& n : settings.Family().numbers) estimate.SetNumber(n.key, settings.Number(n.key));
  for (const auto& f : settings.Family().fonts) estimate.SetFont(f.nameKey, settings.Font(f.nameKey));
  const FontChoice text = settings.Font("testofn");
  for (const char* key : {"formulefn", "qntfn", "totalefn"}) estimate.SetFont(key, text);
  estimate.borderTitlePage = settings.borderTitlePage;
  estimate.borderFollowingPages = settings.borderFollowingPages;

  DocumentLayout layout = BuildEstimateLayout(estimate, false, false, metrics);
  layout.styleSheet =
      BuildStyleSheet({layout.formats.itemText, layout.formats.unit}, {"TEXT", "MASSEINHEIT"});
  layout.prologue = BuildPrologue(layout.fonts.markup, layout.styleSheet, layout.margins, false);
  return layout;
}

}  // namespace valmor
