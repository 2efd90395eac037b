#pragma once
// Calculation lines copied into a book entry from elsewhere. A book entry
// can only refer to entries of its own book, so a reference that names
// something else (a position "[01.02.03.04]" of a variant, an entry of
// another book) is replaced by the value it has where the lines come from;
// the entry's quantity is then the quantity of the source.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/book_context.h"

namespace valmor {
class QuantityResolver;
}

namespace valmor::accounting {

// Replaces every reference of the formula lines by its value, evaluated
// with `ownCode` and `resolver` as in the source. A line that would grow
// too long keeps only its value ("=" and the value); a reference that
// cannot be evaluated stays, so the line shows as failing.
std::vector<std::string> LinesWithReferenceValues(const std::vector<std::string>& lines,
                                                  std::string_view ownCode,
                                                  QuantityResolver* resolver);

struct CopiedLines {
  std::vector<std::string> lines;
  double quantity = 0;
};

// The lines of position `code` of `variant` (positions slot 0) under the
// label filter `labels` ("" for all lines; label lines kept with
// keepLabels), with the values of its references. An invalid filter gives
// "Fehler in der Kürzelangabe"; a missing position nothing.
std::optional<CopiedLines> PositionLinesForBook(BookContext& context, std::string_view code,
                                                int variant, std::string_view labels,
                                                bool keepLabels);

// The lines of entry `number` of `book` (of books slot `slot`: 0 the open
// project, 1 a source project) for an entry of the context's book: the
// same book keeps its references, another book's are replaced by their
// values.
std::optional<CopiedLines> EntryLinesForBook(BookContext& context, int book, int number,
                                             int slot = 0);

}  // namespace valmor::accounting
