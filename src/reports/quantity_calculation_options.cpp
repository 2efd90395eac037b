/*
 * Moves the stored quantity options into TQuantityOptions and back, and derives the options a
 * print run uses. One table of keys drives both reading and writing. Each key points to a bool
 * either in the shared cost-estimate options or in the quantity options' own fields. The headings
 * choice is stored apart, as one digit. EffectiveQuantityOptions applies the quantity
 * calculation's constraints before handing the shared part to EffectiveOptions.
 */
#include "reports/quantity_calculation_options.h"

namespace valmor {
namespace {

// In kBoxes, each entry sets exactly one of common and own. Member takes own whenever it is
// non-null.
struct BoxKey {
  const char* key;
  bool TCostEstimateOptions::*common;
  bool TQuantityOptions::*own;
};

constexpr BoxKey kBoxes[] = {
    {"langertext", &TCostEstimateOptions::longText, nullptr},
    {"bilingue", &TCostEstimateOptions::bilingual, nullptr},
    {"nummerierung", &TCostEstimateOptions::numbering, nullptr},
    {"pagbrkkategorie", &TCostEstimateOptions::pageBreakPerCategory, nullptr},
    {"noqnt0", &TCostEstimateOptions::skipQuantityZero, nullptr},
    {"prtanmrk", &TCostEstimateOptions::variantComment, nullptr},
    {"auchsic", nullptr, &TQuantityOptions::includeSafety},
    {"sicseparat", &TCostEstimateOptions::separateSafety, nullptr},
};

bool& Member(TQuantityOptions& options, const BoxKey& box) {
  return box.own != nullptr ? options.*box.own : options.common.*box.common;
}

}  // namespace

TQuantityOptions LoadQuantityOptions(const ProfileFile& settings, TitleLanguage titleLanguage) {
  TQuantityOptions options;
  options.common.language =
      titleLanguage == TitleLanguage::ItalianOnly ? Language::Italian : Language::German;
  ReadStoredQuantityOptions(settings, options);
  return options;
}

void ReadStoredQuantityOptions(const ProfileFile& settings, TQuantityOptions& options) {
  for (const BoxKey& box : kBoxes) {
    const std::string value = settings.ReadString(kQuantityOptionSection, box.key, "");
    // Any other value, including a missing key read as "", leaves the current or default value in
    // place.
    if (value == "1" || value == "0") Member(options, box) = value == "1";
  }
  const std::string headings = settings.ReadString(kQuantityOptionSection, "titel", "");
  // Only a single digit from 0 to 2 is accepted. "3" or "12" leave headings unchanged.
  if (headings.size() == 1 && headings[0] >= '0' && headings[0] <= '2') {
    options.common.headings = static_cast<HeadingChoice>(headings[0] - '0');
  }
}

bool SaveQuantityOptions(const TQuantityOptions& options, ProfileFile& settings) {
  // Member needs a mutable object, hence the copy.
  TQuantityOptions copy = options;
  bool ok = true;
  for (const BoxKey& box : kBoxes) {
    // The write is evaluated before "&& ok", so every key is attempted even after a failure. ok
    // ends false if any write failed.
    ok = settings.WriteString(kQuantityOptionSection, box.key, Member(copy, box) ? "1" : "0") && ok;
  }
  ok = settings.WriteString(kQuantityOptionSection, "titel",
                            std::to_string(static_cast<int>(options.common.headings))) &&
       ok;
  return ok;
}

TQuantityOptions EffectiveQuantityOptions(TQuantityOptions options) {
  TCostEstimateOptions& c = options.common;
  // This runs before the vertical check. A monolingual run is therefore forced to paragraphs and
  // keeps its chosen language and numbering.
  if (!c.bilingual) options.layout = QuantityLayout::kNoTable;
  if (options.layout == QuantityLayout::kVertical) {
    c.language = Language::German;
    c.numbering = false;
  }
  if (options.allLabels) c.labelFilter.clear();
  if (!options.includeSafety) c.separateSafety = false;
  c.layout = options.layout == QuantityLayout::kVertical ? BilingualLayout::kVertical
                                                         : BilingualLayout::kNoTable;
  // The measurement lines are what this document is for.
  c.formulas = true;
  c.summaryOnly = false;
  c.currency = CurrencyMode::kEuro;
  // The shared rules run last, on the values set above.
  c = EffectiveOptions(c);
  return options;
}

}  // namespace valmor
