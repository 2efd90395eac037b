#pragma once
// The options of the quantity calculation ("Massenberechnung" / "Computo
// metrico") as its dialog and the command line collect them, and the part
// of them kept in the per-user option set "MassenSet" ("1"/"0" for boxes,
// the item index for choices).
#include "reports/cost_estimate_options.h"

namespace valmor {

inline constexpr const char* kQuantityOptionSection = "MassenSet";
// The page layout of the quantity calculation in the project's "beschr.ini".
inline constexpr const char* kQuantityLayoutSection = "RtfMss";

// The layouts of the document: paragraphs, or (bilingual only) the
// vertical table with the two texts beside the code column.
enum class QuantityLayout : int { kNoTable = 0, kVertical = 1 };

struct TQuantityOptions {
  // The options the quantity calculation shares with the cost estimate:
  // range, annex, label filter, variant, language, long texts, bilingual,
  // numbering, page break per category, quantity 0, variant comment,
  // headings, separate safety section, renumbering and the footer. Its
  // `layout` is set from `layout` below for the print run; its price and
  // sum options are not used.
  TCostEstimateOptions common;
  QuantityLayout layout = QuantityLayout::kNoTable;
  // "alle Kürzel ausdrucken": every label line of the measurements, no
  // label filter.
  bool allLabels = false;
  // "Auch Sicherheitskosten einschießen": the safety-cost positions are
  // printed (inline, or with common.separateSafety in their own section).
  bool includeSafety = false;
};

// The stored options of `settings` over the defaults; the document language
// is Italian when the title page is printed in Italian only. Malformed or
// out-of-range values keep their defaults.
TQuantityOptions LoadQuantityOptions(const ProfileFile& settings, TitleLanguage titleLanguage);
// Overwrites the options the set holds in `options`; malformed values leave
// them as they are.
void ReadStoredQuantityOptions(const ProfileFile& settings, TQuantityOptions& options);
// Writes the stored options; false when the file cannot be written.
bool SaveQuantityOptions(const TQuantityOptions& options, ProfileFile& settings);

// The options as a print run uses them: the vertical table only in
// bilingual documents, and then in German without running numbers; all
// labels clear the label filter; the long-text boxes exclude each other; a
// separate safety section only when safety positions are included.
TQuantityOptions EffectiveQuantityOptions(TQuantityOptions options);

}  // namespace valmor
