#include "reports/cost_estimate_options.h"

namespace valmor {
namespace {

struct BoxKey {
  const char* key;
  bool TCostEstimateOptions::*member;
};

constexpr BoxKey kBoxes[] = {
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

// A stored choice 0..2; anything else keeps `fallback`.
int ReadChoice(const ProfileFile& settings, const char* key, int fallback) {
  const std::string value = settings.ReadString(kCostEstimateOptionSection, key, "");
  if (value.size() == 1 && value[0] >= '0' && value[0] <= '2') return value[0] - '0';
  return fallback;
}

}  // namespace

TCostEstimateOptions LoadCostEstimateOptions(const ProfileFile& settings,
                                             TitleLanguage titleLanguage) {
  TCostEstimateOptions options;
  options.language =
      titleLanguage == TitleLanguage::ItalianOnly ? Language::Italian : Language::German;
  ReadStoredOptions(settings, options);
  return options;
}

void ReadStoredOptions(const ProfileFile& settings, TCostEstimateOptions& options) {
  for (const BoxKey& box : kBoxes) {
    const std::string value = settings.ReadString(kCostEstimateOptionSection, box.key, "");
    if (value == "1" || value == "0") options.*box.member = value == "1";
  }
  options.currency = static_cast<CurrencyMode>(
      ReadChoice(settings, "wahrungen", static_cast<int>(options.currency)));
  options.sumLevel =
      static_cast<SumLevel>(ReadChoice(settings, "summepro", static_cast<int>(options.sumLevel)));
  options.headings =
      static_cast<HeadingChoice>(ReadChoice(settings, "titel", static_cast<int>(options.headings)));
}

bool SaveCostEstimateOptions(const TCostEstimateOptions& options, ProfileFile& settings) {
  bool ok = true;
  for (const BoxKey& box : kBoxes) {
    ok = settings.WriteString(kCostEstimateOptionSection, box.key,
                              options.*box.member ? "1" : "0") &&
         ok;
  }
  const auto choice = [&](const char* key, int value) {
    ok = settings.WriteString(kCostEstimateOptionSection, key, std::to_string(value)) && ok;
  };
  choice("wahrungen", static_cast<int>(options.currency));
  choice("summepro", static_cast<int>(options.sumLevel));
  choice("titel", static_cast<int>(options.headings));
  return ok;
}

TCostEstimateOptions EffectiveOptions(TCostEstimateOptions options) {
  if (!options.bilingual) options.layout = BilingualLayout::kNoTable;
  if (options.layout == BilingualLayout::kVertical) options.currency = CurrencyMode::kEuro;
  if (options.longText) options.longTextPositionsOnly = false;
  if (!options.fileName) {
    options.withPath = options.fileNameTitleOnly = options.smallFont = false;
  }
  return options;
}

}  // namespace valmor
