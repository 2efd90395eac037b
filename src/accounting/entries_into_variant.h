#pragma once
// The measurement-book import of the estimate editor: entries of a range of
// a book copied into a variant, each appended to the position of its code
// or made a new position, after optional label, title and "Reg. n" lines.
// References "[n]" to other entries of the book become their values, since
// in a variant they would name positions.
//
// The run is one unit: the positions are backed up before the first write,
// and an interrupted or failing run puts every file back byte for byte.
#include <string>

#include "accounting/book_context.h"
#include "estimate/import_questions.h"
#include "estimate/position_import.h"

namespace valmor::accounting {

struct EntriesIntoVariant {
  int book = 1;
  int from = 1;               // "Von Messung"
  int to = 1;                 // "Bis Messung"
  int variant = 0;            // the variant being filled
  std::string targetLabel;    // "Kürzel Zieldaten"
  std::string title;          // "Titel vor Berechnungen"
  bool confirmEach = false;   // "Nur nach Bestätigung kopieren"
  bool entryNumber = false;   // "Nr. der Messung einfügen"
};

struct EntriesIntoVariantResult {
  estimate::ImportOutcome outcome = estimate::ImportOutcome::kInvalid;
  int copied = 0;
  int appended = 0;
  int skipped = 0;
};

EntriesIntoVariantResult ImportEntriesIntoVariant(BookContext& context,
                                                  const EntriesIntoVariant& import,
                                                  estimate::ImportQuestions& questions);

}  // namespace valmor::accounting
