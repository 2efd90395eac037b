#pragma once
// The measurement-book printout ("Maßbuch" / "Libretto delle misure"): a
// range of the entries of one book, each with its running number, date,
// article and description, its calculation lines and its quantity, after
// the accounting title page and before the closing lines with the statement
// reference, place and date. Built as a document in memory; the dialog and
// the command line decide where it goes.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/bilingual.h"
#include "foundation/dates.h"
#include "reports/book_layout.h"
#include "reports/project_heading.h"
#include "reports/rtf_formats.h"
#include "reports/rtf_output.h"

namespace valmor::store {
class TMsbuDB;
class TTextDB;
}  // namespace valmor::store

namespace valmor {

struct TBookPrintOptions {
  int book = 1;
  int from = 1;
  int to = 1;  // lowered to the book's last entry
  std::string annexNumber;
  bool newPriceCodes = false;  // "Bei "Neuen Preisen" auch Kodenummer drucken" ("kodenp")
  bool continuous = false;     // numbering over all books ("seqnum")
  CalendarDate documentDate;
  std::string labelFilter;  // "Kürzel"
  Language language = Language::German;
  // Both languages, the document language first: descriptions, headings,
  // units and closing lines.
  bool bilingual = false;
  FooterOptions footer;
};

struct TBookPrintSource {
  store::TMsbuDB& books;
  int slot = 0;  // the books' slot
  store::TTextDB& texts;
  // "SIC n" for a safety position and "NP n" for a new price, else "" (may
  // be empty).
  std::function<std::string(std::string_view storageCode)> safetyLabel;
  std::function<std::string(std::string_view storageCode)> newPriceLabel;
  ProjectHeading heading;
  LayoutSettings layout{BookLayoutFamily()};
  const FontMetrics& metrics;
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
  // Told the number of every entry as it is written (may be empty).
  std::function<void(int number)> showEntry;
};

enum class TBookPrintStatus {
  kOk,
  kWrongRange,        // "Nr. nicht korrekt"
  kLabelFilterError,  // "Fehler in der Kürzelangabe"
  kNoBook,            // the book does not exist
};

struct TBookPrintResult {
  TBookPrintStatus status = TBookPrintStatus::kOk;
  RtfOutput document;  // empty when streamed into a sink
  int printed = 0;     // entries written
  // False when a sink refused part of the document.
  bool complete = true;
};

// The range the dialog proposes for a book: 1 to its last entry, dated as
// that entry. Empty when the book does not exist.
struct TBookRange {
  int from = 1;
  int to = 0;
  CalendarDate lastDate;
};
bool BookRange(store::TMsbuDB& books, int book, int slot, TBookRange& range);

// Builds the document. The label filter of the books' slot is set from the
// options (and stays set). Nothing is written for a failed status.
TBookPrintResult BuildBookPrintout(const TBookPrintOptions& options, TBookPrintSource& source);
// The same document streamed into `sink` as it is written, never held whole
// (for long documents going to a file): the same bytes in the same order.
TBookPrintResult BuildBookPrintout(const TBookPrintOptions& options, TBookPrintSource& source,
                                   RtfSink& sink);

// "massbuch%d.rtf" for German dialogs, "libretto%d.rtf" for Italian ones.
std::string BookPrintoutFileName(int book, Language dialogLanguage);

// The message of a failed status in `language` ("" for kOk).
std::string BookPrintoutStatusMessage(TBookPrintStatus status, Language language);

}  // namespace valmor
