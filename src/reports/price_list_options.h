#pragma once
// The options of the price list ("Preisliste"), the list of planned
// positions ("Verzeichnis der vorgesehenen Positionen") and the bill of
// quantities ("Leistungsverzeichnis"): one dialog in three modes. Each mode
// keeps its options in a per-user option set of its own ("PreisSet",
// "VerzSet", "LeistSet"; "1"/"0" for boxes, the item index for choices) and
// its page layout in a section of the project's "beschr.ini".
#include <string>

#include "foundation/bilingual.h"
#include "platform/profile/profile_file.h"
#include "reports/cost_estimate_options.h"

namespace valmor {

enum class PriceListMode : int { kPriceList = 0, kPlanned = 1, kBill = 2 };

// What a mode is called and where it keeps things.
struct PriceListModeInfo {
  const char* optionSection;  // "PreisSet"
  const char* layoutSection;  // "RtfPrz"
  TextPair caption;           // of the dialog
  TextPair title;             // of the title page
  TextPair fileStem;          // of the proposed file name
  int preambleIndex;          // remark texts "vorb_preis", "vorb_vorg", "vorb_leist"
  int closingNotesIndex;      // "nachb_preis", "nachb_vorg", "nachb_leist"
};
const PriceListModeInfo& ModeInfo(PriceListMode mode);

// The chapters a document can open with ("auch Vorspann").
enum class PreliminaryChapter : int { k00 = 0, k50 = 1 };
// "00" or "50".
const char* ChapterPrefix(PreliminaryChapter chapter);

struct TPriceListOptions {
  PriceListMode mode = PriceListMode::kPriceList;
  // The options the estimate reports share: codes, annex, labels, variant,
  // language, long texts, formulas, numbering, page break per category,
  // currency, bilingual and its layout, headings, separate safety section,
  // renumbered codes, variant comment, footer options. Its
  // `skipQuantityZero` is not used: see `withZeroQuantity`.
  TCostEstimateOptions common;
  bool preliminary = false;  // "auch Vorspann"
  PreliminaryChapter chapter = PreliminaryChapter::k00;
  bool withZeroQuantity = false;  // "Positionen mit Menge 0"
  bool quantity = false;          // "auch die Menge" (planned positions)
  bool price = false;             // "auch Preis und Betrag" (needs the quantity)
  bool noUnit = false;            // "Maßeinheit ausschließen" (planned positions)
  bool wordsLine = false;         // "Zeile für Betrag in Buchstaben" (bill)
  bool onlyModified = false;      // "nur geänderte Positionen"
  bool basePriceList = false;     // "mit Grundpreisen ergänzen"
  bool categories9899 = false;    // "auch Kategorien 98 u. 99"
};

// Defaults of a mode: euro, the vertical table chosen for bilingual
// documents, German unless the title page is Italian only.
TPriceListOptions DefaultPriceListOptions(PriceListMode mode, TitleLanguage titleLanguage);
// Overwrites the options of `options.mode` that its set holds; malformed or
// out-of-range values leave them as they are, and options the mode does not
// have are left alone.
void ReadStoredOptions(const ProfileFile& settings, TPriceListOptions& options);
// The mode's stored options into its set; false when the file cannot be
// written.
bool SavePriceListOptions(const TPriceListOptions& options, ProfileFile& settings);

// The options as a print run uses them: the shared rules of the estimate
// reports (EffectiveOptions), the mode's boxes only in their mode, the price
// of planned positions only with their quantity.
TPriceListOptions EffectivePriceListOptions(TPriceListOptions options);

// Whether the mode's document prints amounts and category sums: planned
// positions with price, and the bill (with blank fields).
bool PrintsCategorySums(const TPriceListOptions& options);

}  // namespace valmor
