#pragma once
// The nine fonts the site-accounting layouts keep in their settings
// ("headerfn" ... "footerfn"), registered in a document's font table in that
// order, and the markup that selects one of them in its size.
#include <string>

#include "reports/page_layout_build.h"
#include "reports/page_layout_settings.h"

namespace valmor {

class AccountingFonts {
 public:
  enum Font { kHeader, kTitle, kTitleVar, kText, kFormula, kContractor, kDocType, kOffice, kFooter };

  // Registers the fonts of `settings` in the font table of `document`.
  AccountingFonts(const LayoutSettings& settings, DocumentLayout& document);
  // "\fN\fsM " selecting `font` in its size.
  std::string operator()(int font) const;

 private:
  const LayoutSettings& settings_;
  const DocumentLayout& document_;
};

}  // namespace valmor
