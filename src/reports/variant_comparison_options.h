#pragma once
// The options of the comparison of two variants ("Vergleichende
// Kostenberechnung" / "Stima comparativa"): the cost estimate's options
// that apply to it, the second variant, and the part kept in the per-user
// option set "VarSet". Its page layout is the cost estimate's ("RtfKst").
#include "reports/cost_estimate_options.h"

namespace valmor {

inline constexpr const char* kComparisonOptionSection = "VarSet";

struct TVariantComparisonOptions {
  // `estimate.variant` is the first ("original") variant. The comparison
  // has no formulas, no table layouts, no zero-quantity filter, no
  // renumbering, no "Lire + Euro" and no long texts for positions only;
  // `deductSafetyPercent` is "Sicherheitskosten abrechnen".
  TCostEstimateOptions estimate;
  int secondVariant = 0;  // the second ("new") variant
};

// Overwrites the options "VarSet" holds; malformed or out-of-range values
// (a stored "Lire + Euro" among them) leave them as they are. " Summe pro "
// starts from "Kategorie" before the set is read.
void ReadComparisonOptions(const ProfileFile& settings, TVariantComparisonOptions& options);
// Writes the options "VarSet" holds; false when the file cannot be written.
bool SaveComparisonOptions(const TVariantComparisonOptions& options, ProfileFile& settings);

// The options as a comparison uses them: the cost estimate's effective
// options without what the comparison does not have.
TCostEstimateOptions ComparisonEffectiveOptions(TCostEstimateOptions options);

}  // namespace valmor
