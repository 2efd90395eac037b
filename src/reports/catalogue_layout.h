#pragma once
// The page layout of the catalogue lists ("RtfTxt", window TRtfStTxtMask):
// margins, code and text columns, the price column, and the fonts of the
// running header, the title page, the texts and the running footer. A
// catalogue list has two paragraph styles: "TEXT" for the entry's text and
// "MASSEINHEIT" for the line with its code, unit, price and currency.
#include "reports/font_metrics.h"
#include "reports/page_layout_build.h"
#include "reports/page_layout_settings.h"

namespace valmor {

inline constexpr const char* kCatalogueLayoutSection = "RtfTxt";

const LayoutFamily& CatalogueLayoutFamily();

// Portrait, no numbering. The formats of the entry text ("\s1") and of the
// entry's unit line ("\s2") are placed like the item text and unit line of
// the estimate documents; the unit line is written in the text font.
DocumentLayout BuildCatalogueLayout(const LayoutSettings& settings, const FontMetrics& metrics);

}  // namespace valmor
