#pragma once
// Rows dragged from the source window onto the book list become entries.
#include <string>
#include <vector>

#include "accounting/book_context.h"
#include "foundation/dates.h"

namespace valmor::accounting {

// The list of the source window a drag came from.
enum class DragSource {
  kStandardTexts,
  kSpecialPositions,
  kProjectTexts,
  kVariantPositions,
  kBookEntries,
  kDaywork,
  kNewPrices,
  kSafetyCosts,
};

// A dragged row, with what its list shows.
struct DraggedRow {
  char kind = 'P';        // "T" heading, "P" position, "N" missing heading, ...
  std::string code;       // any entry form
  double shownPrice = 0;  // safety costs: the price column, display currency
  int book = 0;           // book entries: where the row comes from
  int number = 0;
};

// Whether the drop is taken: new prices and safety costs always, the other
// lists when some dragged row is a position ("Nur Posizionen" as status
// text otherwise).
bool DropAccepted(BookContext& context, DragSource source, const std::vector<DraggedRow>& rows);

// Whether "Einfügen mit Berechnungen" is offered for the list.
bool DropCanCopyCalculations(DragSource source);

// The date of AskMeasurementDate: not before the newest entry's date
// ("Datum außer der Reihe" in an error box otherwise).
bool DropDateAccepted(BookContext& context, const CalendarDate& date);

struct DropOptions {
  CalendarDate date;
  bool withCalculations = false;
  int variant = 0;     // variant positions: the variant of the rows
  std::string labels;  // variant positions: the source window's tag filter
};

// Makes an entry of every position row (other rows are passed over) with
// the next number, the date, the row's code and its price (EntryPrice; a
// safety cost its shown price): a row without a price is passed over. With
// calculations, a variant position's lines (its references replaced by
// their values) or a book entry's lines; without, none and quantity 0 (a
// safety cost "=1"). An invalid tag filter ends the drop before anything is
// written. Returns the numbers of the entries made.
std::vector<int> DropRows(BookContext& context, DragSource source,
                          const std::vector<DraggedRow>& rows, const DropOptions& options);

}  // namespace valmor::accounting
