/*
 * Turns the source window's mode and tab into tab lists, captions and drag sources, and packs what
 * a drag carries. A tab maps through DragSourceOf to a TDragSource. That number plus
 * kSourceDragTagBase is the tag the editors receive, and DragSourceOfTag reads it back. RecordDrag
 * keeps the variants-page options only for variant drags, and the copy check gates the popup entry
 * and chooses its warning.
 */
#include "estimate/source_window.h"

namespace valmor::estimate {
namespace {

// Strips blanks, tabs and line ends from both ends; an all-blank text gives an empty view. The
// result points into `text`, so it must not outlive it.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

// Builds the list by appending, so each mode's tabs are a leading run: estimate shows 4 tabs
// (0..3), daywork and rental 6 (0..5), and book all 7.
std::vector<TSourceTab> TabsOf(TSourceMode mode) {
  std::vector<TSourceTab> tabs = {kSourceTabStandard, kSourceTabProjectTexts, kSourceTabSpecial,
                                  kSourceTabVariants};
  if (mode == TSourceMode::kEstimate) return tabs;
  tabs.push_back(kSourceTabBooksOrLists);
  tabs.push_back(kSourceTabNewPrices);
  if (mode == TSourceMode::kBook) tabs.push_back(kSourceTabSafety);
  return tabs;
}

TextPair TabCaption(TSourceTab tab, TSourceMode mode) {
  switch (tab) {
    case kSourceTabStandard:
      return {"Standardtexte", "Testo standard"};
    case kSourceTabProjectTexts:
      return {"Projekttexte", "Testo progetto"};
    case kSourceTabSpecial:
      return {"Sondertexte", "Testi speciali"};
    case kSourceTabVariants:
      return {"Varianten", "Varianti"};
    case kSourceTabBooksOrLists:
      // Any mode other than daywork and rental, the book mode included, gets the measurement-book
      // caption.
      if (mode == TSourceMode::kDaywork) return {"Regielisten", "Lavori in economia"};
      if (mode == TSourceMode::kRental) return {"Mieten", "Liste dei noli"};
      return {"Massbücher", "Libretti delle misure"};
    case kSourceTabNewPrices:
      return {"Neue Preise", "Nuovi prezzi"};
    case kSourceTabSafety:
      return {"Sicherheit", "Sicurezza"};
  }
  return {};
}

TDragSource DragSourceOf(TSourceTab tab, TSourceMode mode) {
  // The archive tabs swap numbers here: the special tab (2) gives drag source 1, and the
  // project-texts tab (1) gives 2.
  switch (tab) {
    case kSourceTabStandard:
      return TDragSource::kStandard;
    case kSourceTabProjectTexts:
      return TDragSource::kProjectTexts;
    case kSourceTabSpecial:
      return TDragSource::kSpecial;
    case kSourceTabVariants:
      return TDragSource::kVariant;
    case kSourceTabBooksOrLists:
      if (mode == TSourceMode::kDaywork) return TDragSource::kDaywork;
      if (mode == TSourceMode::kRental) return TDragSource::kRental;
      return TDragSource::kBookEntries;
    case kSourceTabNewPrices:
      return TDragSource::kNewPrices;
    case kSourceTabSafety:
      return TDragSource::kSafety;
  }
  return TDragSource::kStandard;
}

TextPair VariantTabCaption(int variant) {
  if (variant == 0) return {"Urspr.", "Orig."};
  return {std::to_string(variant), std::to_string(variant)};
}

TextPair BookTabCaption(int book) {
  if (book == 1) return {"Massbuch 1", "Libretto 1"};
  return {std::to_string(book), std::to_string(book)};
}

TextPair ListTabCaption(int list) {
  if (list == 1) return {"Liste 1", "Lista 1"};
  return {std::to_string(list), std::to_string(list)};
}

// Counts from 0 up to and including `highestVariant`: 2 gives {0, 1, 2}, and a negative value
// gives an empty list.
std::vector<int> OfferedVariants(int highestVariant) {
  std::vector<int> variants;
  for (int variant = 0; variant <= highestVariant; ++variant) variants.push_back(variant);
  return variants;
}

TextPair SourceCaption(std::string_view projectCode) {
  const std::string code(projectCode);
  return {"Kopieren aus Projekt " + code, "Copiare da progetto " + code};
}

bool ShowsVariantOptions(TSourceMode mode) { return mode == TSourceMode::kEstimate; }

std::string LabelLineOf(std::string_view typed) {
  const std::string label(Trimmed(typed));
  return label.empty() ? std::string() : "!" + label;
}

TSourceDrag RecordDrag(TDragSource source, int variant, int book, int list,
                       bool copyCalculations, std::string_view labelText) {
  TSourceDrag drag;
  drag.source = source;
  drag.variant = variant;
  drag.book = book;
  drag.list = list;
  // Drags from other lists keep copyCalculations false and an empty labelLine, whatever options
  // are passed. Two such drags with the same source, variant, book and list therefore compare
  // equal.
  if (source == TDragSource::kVariant) {
    drag.copyCalculations = copyCalculations;
    drag.labelLine = LabelLineOf(labelText);
  }
  return drag;
}

// kVariant (3) gives tag 23; the valid tags run from 20 to 28.
int SourceDragTag(TDragSource source) { return kSourceDragTagBase + static_cast<int>(source); }

std::optional<TDragSource> DragSourceOfTag(int tag) {
  const int source = tag - kSourceDragTagBase;
  // Tag 19 or tag 29, for example, gives nullopt.
  if (source < 0 || source > static_cast<int>(TDragSource::kSafety)) return std::nullopt;
  return static_cast<TDragSource>(source);
}

TCopyCheck CheckCopyCalculations(TDragSource list, int selected, bool selectedIsPosition) {
  // The count is checked first, so two rows on the variants list report kNotSingle even if neither
  // is a position. Any list other than the variants list needs no position row.
  if (selected != 1) return TCopyCheck::kNotSingle;
  if (list == TDragSource::kVariant && !selectedIsPosition) return TCopyCheck::kNotPosition;
  return TCopyCheck::kCopy;
}

bool CopyCalculationsEnabled(TDragSource list, int selected, bool selectedIsPosition) {
  return CheckCopyCalculations(list, selected, selectedIsPosition) == TCopyCheck::kCopy;
}

TextPair CopyCheckMessage(TCopyCheck check) {
  if (check == TCopyCheck::kNotSingle) {
    return {"Eine einzelne Position wählen", "Selezionare una singola voce"};
  }
  if (check == TCopyCheck::kNotPosition) {
    return {"Keine Position gewählt", "Selezione non è una voce"};
  }
  // kCopy has no message and gives an empty pair.
  return {};
}

}  // namespace valmor::estimate
