/*
 * Connects the comparison's options to the shared stored-options code. A table pairs each stored
 * key with a member of the estimate options, and the set combines the section name, that table and
 * CurrencyMode::kEuro. Reading and saving both go through ReadStoredOptions and SaveStoredOptions.
 * ComparisonEffectiveOptions turns off what the comparison lacks and then hands the options to the
 * estimate's EffectiveOptions.
 */
#include "reports/variant_comparison_options.h"

namespace valmor {
namespace {

// Each entry maps a key in the section to a member of TCostEstimateOptions; only these seven
// entries go through this table.
constexpr StoredBox kBoxes[] = {
    {"langertext", &TCostEstimateOptions::longText},
    {"nummerierung", &TCostEstimateOptions::numbering},
    {"pagbrkkategorie", &TCostEstimateOptions::pageBreakPerCategory},
    {"summsub", &TCostEstimateOptions::subCategorySums},
    {"bilingue", &TCostEstimateOptions::bilingual},
    {"prtanmrk", &TCostEstimateOptions::variantComment},
    {"sicseparat", &TCostEstimateOptions::separateSafety},
};

constexpr StoredOptionSet kComparisonSet{kComparisonOptionSection, kBoxes, CurrencyMode::kEuro};

}  // namespace

void ReadComparisonOptions(const ProfileFile& settings, TVariantComparisonOptions& options) {
  // This is set before reading so that a sum level the stored set lacks or rejects becomes
  // Kategorie rather than the caller's previous value.
  options.estimate.sumLevel = SumLevel::kCategory;
  ReadStoredOptions(settings, kComparisonSet, options.estimate);
}

bool SaveComparisonOptions(const TVariantComparisonOptions& options, ProfileFile& settings) {
  return SaveStoredOptions(options.estimate, kComparisonSet, settings);
}

// The options arrive by value, so the caller's copy is untouched; the overrides come before
// EffectiveOptions so its derivations see them.
TCostEstimateOptions ComparisonEffectiveOptions(TCostEstimateOptions options) {
  options.formulas = false;
  options.layout = BilingualLayout::kNoTable;
  options.skipQuantityZero = false;
  options.renumber = false;
  options.longTextPositionsOnly = false;
  options.normal9899 = false;
  // Only the combined mode is changed, to euro; lire alone and euro alone pass through unchanged.
  if (options.currency == CurrencyMode::kLireAndEuro) options.currency = CurrencyMode::kEuro;
  return EffectiveOptions(options);
}

}  // namespace valmor
