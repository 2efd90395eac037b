/*
 * Reads, writes and reconciles the cost estimate options. kBoxes pairs each stored key with a bool
 * member, and kCostEstimateSet ties that table to the "KostenSet" section. Reading and saving walk
 * the table for the boxes and handle the three numbered choices by key. Options outside the table,
 * such as the range codes or the layout, are never stored. EffectiveOptions then settles the
 * options that depend on one another.
 */
#include "reports/cost_estimate_options.h"

namespace valmor {
namespace {

constexpr StoredBox kBoxes[] = {
    {"langertext", &TCostEstimateOptions::longText},
    {"auchformeln", &TCostEstimateOptions::formulas},
    {"nummerierung", &TCostEstimateOptions::numbering},
    {"pagbrkkategorie", &TCostEstimateOptions::pageBreakPerCategory},
    {"summsub", &TCostEstimateOptions::subCategorySums},
    {"bilingue", &TCostEstimateOptions::bilingual},
    {"noqnt0", &TCostEstimateOptions::skipQuantityZero},
    {"prtanmrk", &TCostEstimateOptions::variantComment},
    {"sicseparat", &TCostEstimateOptions::separateSafety},
    {"normal9899", &TCostEstimateOptions::normal9899},
};

constexpr StoredOptionSet kCostEstimateSet{kCostEstimateOptionSection, kBoxes};

// A stored choice 0..last; anything else keeps `fallback`.
int ReadChoice(const ProfileFile& settings, const char* section, const char* key, int fallback,
               int last = 2) {
  const std::string value = settings.ReadString(section, key, "");
  // Accepts exactly one digit from 0 to last. With last at 2, "1" gives 1, while "3", "01" and ""
  // all keep the fallback.
  if (value.size() == 1 && value[0] >= '0' && value[0] <= '0' + last) return value[0] - '0';
  return fallback;
}

}  // namespace

TCostEstimateOptions LoadCostEstimateOptions(const ProfileFile& settings,
                                             TitleLanguage titleLanguage) {
  TCostEstimateOptions options;
  // Only an Italian-only title page makes the document Italian; any other title language leaves it
  // German.
  options.language =
      titleLanguage == TitleLanguage::ItalianOnly ? Language::Italian : Language::German;
  ReadStoredOptions(settings, options);
  return options;
}

void ReadStoredOptions(const ProfileFile& settings, TCostEstimateOptions& options) {
  ReadStoredOptions(settings, kCostEstimateSet, options);
}

void ReadStoredOptions(const ProfileFile& settings, const StoredOptionSet& set,
                       TCostEstimateOptions& options) {
  for (const StoredBox& box : set.boxes) {
    const std::string value = settings.ReadString(set.section, box.key, "");
    // Only exactly "1" or "0" changes a box; any other text leaves the current value.
    if (value == "1" || value == "0") options.*box.member = value == "1";
  }
  // The set's lastCurrency can cap the currency below kLireAndEuro; the other two choices accept 0
  // to 2.
  options.currency = static_cast<CurrencyMode>(
      ReadChoice(settings, set.section, "wahrungen", static_cast<int>(options.currency),
                 static_cast<int>(set.lastCurrency)));
  options.sumLevel = static_cast<SumLevel>(
      ReadChoice(settings, set.section, "summepro", static_cast<int>(options.sumLevel)));
  options.headings = static_cast<HeadingChoice>(
      ReadChoice(settings, set.section, "titel", static_cast<int>(options.headings)));
}

bool SaveCostEstimateOptions(const TCostEstimateOptions& options, ProfileFile& settings) {
  return SaveStoredOptions(options, kCostEstimateSet, settings);
}

bool SaveStoredOptions(const TCostEstimateOptions& options, const StoredOptionSet& set,
                       ProfileFile& settings) {
  bool ok = true;
  for (const StoredBox& box : set.boxes) {
    // The write comes before && so every key is still written after an earlier failure, while ok
    // keeps the failure.
    ok = settings.WriteString(set.section, box.key, options.*box.member ? "1" : "0") && ok;
  }
  const auto choice = [&](const char* key, int value) {
    ok = settings.WriteString(set.section, key, std::to_string(value)) && ok;
  };
  choice("wahrungen", static_cast<int>(options.currency));
  choice("summepro", static_cast<int>(options.sumLevel));
  choice("titel", static_cast<int>(options.headings));
  return ok;
}

TCostEstimateOptions EffectiveOptions(TCostEstimateOptions options) {
  // The bilingual check runs first, so a monolingual run never keeps the vertical layout and is
  // never forced to euro by it.
  if (!options.bilingual) options.layout = BilingualLayout::kNoTable;
  if (options.layout == BilingualLayout::kVertical) options.currency = CurrencyMode::kEuro;
  if (options.longText) options.longTextPositionsOnly = false;
  if (!options.fileName) {
    options.withPath = options.fileNameTitleOnly = options.smallFont = false;
  }
  return options;
}

}  // namespace valmor
