#pragma once
// The rules of the source window: the window beside an editor from whose
// lists rows are dragged onto the editor's lists. Which tabs a mode shows,
// how its tab bars are captioned, which list a drag came from and what the
// receiving editor learns about it (variant, book, list, options), and when
// the calculation lines of a row may be copied. The window itself
// (estimate/ui/source_mask.h) shows the lists; it changes nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bilingual.h"

namespace valmor::estimate {

// Who opened the window, and so which lists it offers.
enum class TSourceMode { kEstimate, kBook, kDaywork, kRental };

// Top tabs by their fixed position; a mode shows the three archive tabs,
// the variants and, for the site-accounting editors, some of the others.
enum TSourceTab {
  kSourceTabStandard = 0,
  kSourceTabProjectTexts = 1,
  kSourceTabSpecial = 2,
  kSourceTabVariants = 3,
  kSourceTabBooksOrLists = 4,  // measurement books, or daywork or rental lists
  kSourceTabNewPrices = 5,
  kSourceTabSafety = 6,
};
inline constexpr int kSourceTabCount = 7;

// Which list a drag started in. The numbering is the one receiving
// editors read; it differs from the tab order for the archives.
enum class TDragSource {
  kStandard = 0,
  kSpecial = 1,
  kProjectTexts = 2,
  kVariant = 3,
  kBookEntries = 4,
  kDaywork = 5,
  kRental = 6,
  kNewPrices = 7,
  kSafety = 8,
};

// The tabs a mode shows, in order; every mode shows a leading run of them,
// so a tab's position in the bar is its TSourceTab.
std::vector<TSourceTab> TabsOf(TSourceMode mode);
// The caption of a top tab in `mode` (the books-or-lists tab is captioned
// by the mode).
TextPair TabCaption(TSourceTab tab, TSourceMode mode);
// The list a drag from a tab comes from in `mode`.
TDragSource DragSourceOf(TSourceTab tab, TSourceMode mode);

// The captions of the secondary tab bars: variant 0 "Urspr." / "Orig.",
// then "1", "2", ...; book 1 "Massbuch 1" / "Libretto 1", then "2", ...;
// list 1 "Liste 1" / "Lista 1", then "2", ...
TextPair VariantTabCaption(int variant);
TextPair BookTabCaption(int book);
TextPair ListTabCaption(int list);
// The variants offered: 0 the initial estimate and 1..highest (the base
// price list is not offered).
std::vector<int> OfferedVariants(int highestVariant);

// The window's caption: "Kopieren aus Projekt %s" / "Copiare da progetto %s".
TextPair SourceCaption(std::string_view projectCode);

// The variants-page options (copy calculations, label line) are shown in
// the estimate mode only; the label filter field "Kürzel" in every mode.
bool ShowsVariantOptions(TSourceMode mode);

// The label line a drag from the variants list carries: "!" followed by the
// trimmed text of "Einfügen mit Kürzel", or empty for an empty text.
std::string LabelLineOf(std::string_view typed);

// What the receiving editor learns about a drag from the source window.
struct TSourceDrag {
  TDragSource source = TDragSource::kStandard;
  int variant = 0;  // the variant the variants page shows
  int book = 0;     // the measurement book shown or chosen (1-based; 0 none)
  int list = 0;     // the daywork or rental list shown (1-based; 0 none)
  bool copyCalculations = false;  // drags from the variants list only
  std::string labelLine;          // drags from the variants list only
  bool operator==(const TSourceDrag&) const = default;
};

// The state a drag from `source` records: the options of the variants page
// only for a drag from the variants list.
TSourceDrag RecordDrag(TDragSource source, int variant, int book, int list,
                       bool copyCalculations, std::string_view labelText);

// Drag tags of the source window's lists: kSourceDragTagBase plus the drag
// source, apart from the tags of the editors' own lists.
inline constexpr int kSourceDragTagBase = 20;
int SourceDragTag(TDragSource source);
std::optional<TDragSource> DragSourceOfTag(int tag);

// "Berechnungen kopieren" of the popup menu on the variants or
// measurement-book list: what a request with `selected` rows does.
enum class TCopyCheck { kCopy, kNotSingle, kNotPosition };
// The variants list wants exactly one position row; the measurement-book
// list exactly one row.
TCopyCheck CheckCopyCalculations(TDragSource list, int selected, bool selectedIsPosition);
// Whether the menu entry is enabled.
bool CopyCalculationsEnabled(TDragSource list, int selected, bool selectedIsPosition);
// The warnings of a refused copy: "Eine einzelne Position wählen" /
// "Selezionare una singola voce", "Keine Position gewählt" / "Selezione
// non è una voce".
TextPair CopyCheckMessage(TCopyCheck check);

}  // namespace valmor::estimate
