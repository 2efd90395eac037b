#pragma once
// The options of the cost estimate ("Kostenberechnung" / "Stima dei lavori")
// as its dialog and the command line collect them, and the part of them kept
// in the per-user option set "KostenSet" ("1"/"0" for boxes, the item index
// for choices).
#include <span>
#include <string>

#include "foundation/bilingual.h"
#include "platform/profile/profile_file.h"

namespace valmor {

inline constexpr const char* kCostEstimateOptionSection = "KostenSet";
// The page layout of the cost estimate in the project's "beschr.ini".
inline constexpr const char* kCostEstimateLayoutSection = "RtfKst";

enum class CurrencyMode : int { kLire = 0, kEuro = 1, kLireAndEuro = 2 };
// Layouts of bilingual documents.
enum class BilingualLayout : int { kNoTable = 0, kHorizontal = 1, kVertical = 2 };
// " Summe pro ": the deepest level that gets a sum line.
enum class SumLevel : int { kCategory = 0, kSubCategory = 1, kMainPosition = 2 };
// " Oberpositionen drucken ".
enum class HeadingChoice : int { kAll = 0, kCategoriesOnly = 1, kPositionsOnly = 2 };

struct TCostEstimateOptions {
  std::string fromCode;  // entry form; empty: from the beginning
  std::string toCode;    // entry form; empty: to the end
  std::string annexNumber;
  std::string labelFilter;
  int variant = 0;
  Language language = Language::German;
  bool summaryOnly = false;
  bool longText = false;               // long texts for headings and positions
  bool longTextPositionsOnly = false;  // long texts for positions only
  bool formulas = false;
  bool numbering = false;
  int firstNumber = 1;
  bool pageBreakPerCategory = false;
  bool subCategorySums = false;  // sub-category rows in the summary
  CurrencyMode currency = CurrencyMode::kEuro;
  bool bilingual = false;
  SumLevel sumLevel = SumLevel::kCategory;
  bool skipQuantityZero = false;
  bool variantComment = false;  // variant comments on the title page
  bool surchargeToWorks = false;
  BilingualLayout layout = BilingualLayout::kNoTable;
  bool deductSafetyPercent = false;
  HeadingChoice headings = HeadingChoice::kAll;
  bool separateSafety = false;
  bool normal9899 = false;  // categories 98 and 99 as ordinary works
  bool renumber = false;    // print renumbered codes
  bool printDate = false;
  bool fileName = false;
  bool withPath = false;
  bool fileNameTitleOnly = false;
  bool smallFont = false;
};

// The stored options of `settings` over the defaults; the document language
// is Italian when the title page is printed in Italian only. Malformed or
// out-of-range values keep their defaults.
TCostEstimateOptions LoadCostEstimateOptions(const ProfileFile& settings,
                                             TitleLanguage titleLanguage);
// A check box of an option set: its key and the option it holds.
struct StoredBox {
  const char* key;
  bool TCostEstimateOptions::*member;
};
// What an option set holds: its section, its boxes and the choices
// "wahrungen" (up to `lastCurrency`), "summepro" and "titel".
struct StoredOptionSet {
  const char* section;
  std::span<const StoredBox> boxes;
  CurrencyMode lastCurrency = CurrencyMode::kLireAndEuro;
};
// Overwrites the options `set` holds in `options`; malformed or
// out-of-range values leave them as they are.
void ReadStoredOptions(const ProfileFile& settings, const StoredOptionSet& set,
                       TCostEstimateOptions& options);
// Writes the options `set` holds; false when the file cannot be written.
bool SaveStoredOptions(const TCostEstimateOptions& options, const StoredOptionSet& set,
                       ProfileFile& settings);

// Overwrites the options the set holds (the keyed ones) in `options`;
// malformed or out-of-range values leave them as they are.
void ReadStoredOptions(const ProfileFile& settings, TCostEstimateOptions& options);
// Writes the stored options; false when the file cannot be written.
bool SaveCostEstimateOptions(const TCostEstimateOptions& options, ProfileFile& settings);

// The options as a print run uses them: without bilingual there is no table
// layout; the vertical layout prints in euro (its running numbers stand in
// the code cell); the two long-text boxes exclude each other (the first one
// wins); the file-name details need the file name.
TCostEstimateOptions EffectiveOptions(TCostEstimateOptions options);

}  // namespace valmor
