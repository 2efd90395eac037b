/*
 * Maps each price-list mode to its fixed names and stores its boxes through one table shared by
 * the read and save steps. Each row of the table gives a stored key, a bit mask of the modes that
 * show the box, and a member pointer, either into TPriceListOptions itself or into its common
 * part; Member resolves the pointer so one loop serves both. ReadStoredOptions and
 * SavePriceListOptions work on the mode's option section. EffectivePriceListOptions then clears
 * whatever the mode cannot use before a run.
 */
#include "reports/price_list_options.h"

namespace valmor {
namespace {

// Indexed by the value of PriceListMode, so the order must stay kPriceList, kPlanned, kBill.
const PriceListModeInfo kModes[] = {
    {"PreisSet",
     "RtfPrz",
     {"Preisliste", "Elenco prezzi"},
     {"PREISVERZEICHNIS", "ELENCO PREZZI"},
     {"preisverz", "prezzi"},
     0,
     5},
    {"VerzSet",
     "RtfVerz",
     {"Verzeichnis der vorgesehenen Positionen", "Elenco delle vosi"},
     {"VERZEICHNIS DER POSITIONEN MIT ENTSPRECHENDER LEISTUNGSBESCHREIBUNG",
      "ELENCO DESCRITTIVO DELLE VOCI"},
     {"verzeichnis", "elenco"},
     1,
     6},
    {"LeistSet",
     "RtfLeist",
     {"Leistungsverzeichnis", "Elenco prestazioni"},
     {"VERZEICHNIS DER KATEGORIEN DER ARBEITEN UND LIEFERUNGEN",
      "LISTA DELLE CATEGORIE DI LAVORI E FORNITURE"},
     {"leistverz", "prestaz"},
     2,
     7},
};

// Which modes have a box: bit m for mode m.
constexpr int kAllModes = 7;
// Bit 1 is kPlanned and bit 2 is kBill; kAllModes, 7, sets bits 0 to 2.
constexpr int kPlannedOnly = 2;
constexpr int kBillOnly = 4;

struct BoxKey {
  const char* key;
  int modes;
  bool TPriceListOptions::*own;  // one of the two is set
  bool TCostEstimateOptions::*shared;
};

constexpr BoxKey kBoxes[] = {
    {"auchvorspann", kAllModes, &TPriceListOptions::preliminary, nullptr},
    {"langertext", kAllModes, nullptr, &TCostEstimateOptions::longText},
    {"auchformeln", kAllModes, nullptr, &TCostEstimateOptions::formulas},
    {"auchmenge0", kAllModes, &TPriceListOptions::withZeroQuantity, nullptr},
    {"auchmenge", kPlannedOnly, &TPriceListOptions::quantity, nullptr},
    {"auchpreis", kPlannedOnly, &TPriceListOptions::price, nullptr},
    {"zeilegesamt", kBillOnly, &TPriceListOptions::wordsLine, nullptr},
    {"nummerierung", kAllModes, nullptr, &TCostEstimateOptions::numbering},
    {"pagbrkkategorie", kAllModes, nullptr, &TCostEstimateOptions::pageBreakPerCategory},
    {"modpositionen", kAllModes, &TPriceListOptions::onlyModified, nullptr},
    {"auchmaterial", kAllModes, &TPriceListOptions::basePriceList, nullptr},
    {"prtanmrk", kAllModes, nullptr, &TCostEstimateOptions::variantComment},
    {"landscape", kAllModes, nullptr, &TCostEstimateOptions::bilingual},
    {"sicseparat", kAllModes, nullptr, &TCostEstimateOptions::separateSafety},
};

// Example: kBill is 2, so the test bit is 4; kPlannedOnly (2) lacks it and kBillOnly (4) has it.
bool HasBox(const BoxKey& box, PriceListMode mode) {
  return (box.modes & (1 << static_cast<int>(mode))) != 0;
}

bool& Member(TPriceListOptions& options, const BoxKey& box) {
  // Takes the own member when it is set, else the one in common; every row must set one of the
  // two.
  return box.own != nullptr ? options.*box.own : options.common.*box.shared;
}

int ReadChoice(const ProfileFile& settings, const char* section, const char* key, int fallback) {
  const std::string value = settings.ReadString(section, key, "");
  // Only a single digit from 0 to 2 is taken; anything else, including an empty or missing value,
  // keeps the fallback.
  if (value.size() == 1 && value[0] >= '0' && value[0] <= '2') return value[0] - '0';
  return fallback;
}

}  // namespace

const PriceListModeInfo& ModeInfo(PriceListMode mode) {
  const int index = static_cast<int>(mode);
  // Values outside 0 to 2 fall back to the price-list entry.
  return kModes[index >= 0 && index <= 2 ? index : 0];
}

const char* ChapterPrefix(PreliminaryChapter chapter) {
  // Every chapter other than k50 gives "00".
  return chapter == PreliminaryChapter::k50 ? "50" : "00";
}

TPriceListOptions DefaultPriceListOptions(PriceListMode mode, TitleLanguage titleLanguage) {
  TPriceListOptions options;
  options.mode = mode;
  options.common.language =
      titleLanguage == TitleLanguage::ItalianOnly ? Language::Italian : Language::German;
  options.common.layout = BilingualLayout::kVertical;
  return options;
}

void ReadStoredOptions(const ProfileFile& settings, TPriceListOptions& options) {
  const char* section = ModeInfo(options.mode).optionSection;
  for (const BoxKey& box : kBoxes) {
    if (!HasBox(box, options.mode)) continue;
    const std::string value = settings.ReadString(section, box.key, "");
    // Only an exact "1" or "0" changes a box; any other text leaves the current value.
    if (value == "1" || value == "0") Member(options, box) = value == "1";
  }
  TCostEstimateOptions& c = options.common;
  // Currency and headings fall back to their current values, so a bad entry keeps what the
  // defaults set.
  c.currency = static_cast<CurrencyMode>(
      ReadChoice(settings, section, "wahrungen", static_cast<int>(c.currency)));
  c.headings = static_cast<HeadingChoice>(
      ReadChoice(settings, section, "titel", static_cast<int>(c.headings)));
}

bool SavePriceListOptions(const TPriceListOptions& options, ProfileFile& settings) {
  const char* section = ModeInfo(options.mode).optionSection;
  // Member needs a non-const object, which is why the options are copied.
  TPriceListOptions copy = options;
  bool ok = true;
  for (const BoxKey& box : kBoxes) {
    if (!HasBox(box, options.mode)) continue;
    // The write comes before the and, so a failed key never skips the remaining writes.
    ok = settings.WriteString(section, box.key, Member(copy, box) ? "1" : "0") && ok;
  }
  ok = settings.WriteString(section, "wahrungen",
                            std::to_string(static_cast<int>(options.common.currency))) &&
       ok;
  ok = settings.WriteString(section, "titel",
                            std::to_string(static_cast<int>(options.common.headings))) &&
       ok;
  return ok;
}

TPriceListOptions EffectivePriceListOptions(TPriceListOptions options) {
  options.common = EffectiveOptions(options.common);
  // The price lists always sum per category and never print a summary only; skipQuantityZero comes
  // from the withZeroQuantity box here.
  options.common.summaryOnly = false;
  options.common.sumLevel = SumLevel::kCategory;
  options.common.skipQuantityZero = !options.withZeroQuantity;
  if (options.mode != PriceListMode::kPlanned) {
    // The planned-only boxes are cleared in the other modes, and the price is then cleared without
    // the quantity. Example: planned mode with price on and quantity off ends with price off.
    options.quantity = options.price = options.noUnit = false;
  }
  if (!options.quantity) options.price = false;
  if (options.mode != PriceListMode::kBill) options.wordsLine = false;
  return options;
}

bool PrintsCategorySums(const TPriceListOptions& options) {
  // In planned mode sums need both boxes, and they survive only when the quantity is on.
  return options.mode == PriceListMode::kBill ||
         (options.mode == PriceListMode::kPlanned && options.quantity && options.price);
}

}  // namespace valmor
