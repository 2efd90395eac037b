#pragma once
// The daywork list ("Liste der Regiearbeiten" / "Lista dei lavori in
// economia") and the rental and supply list ("Liste der Lieferungen und
// Mieten" / "Lista dei noli e delle provviste") printouts: after the
// accounting title page, each entry of one list with its running number,
// article, description and unit, its dated quantities with their amounts and
// its total; then the list's total, the contract rate where the project
// applies it to this kind of list, the list's description of the works and
// the closing lines. Built as a document in memory; several lists may go
// into one document, each with its own title page.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bilingual.h"
#include "foundation/dates.h"
#include "reports/font_metrics.h"
#include "reports/page_layout_settings.h"
#include "reports/project_heading.h"
#include "reports/regie_layout.h"
#include "reports/rtf_formats.h"
#include "reports/rtf_output.h"

namespace valmor::store {
class TRegieDB;
class TTextDB;
}  // namespace valmor::store

namespace valmor {

inline constexpr int kDayworkKind = 0;
inline constexpr int kRentalKind = 1;

// The list's slot in the daywork store: 0 daywork, 1 rentals.
int RegieSlot(int kind);

struct TRegiePrintOptions {
  int kind = kDayworkKind;
  int statement = 1;
  int list = 1;
  std::string annexNumber;
  bool newPriceCodes = false;  // "Bei "Neuen Preisen" auch Kodenummer drucken" ("kodenp")
  CalendarDate documentDate;   // none: the end of the list's period
  Language language = Language::German;
  bool euro = true;  // the print currency: euro, else lire
  FooterOptions footer;
};

// The contract rate of the project (percent; above 0 an increase, below 0 a
// discount) and the kinds of list it applies to.
struct ContractRate {
  double percent = 0;
  bool daywork = false;
  bool rentals = false;
};

struct TRegiePrintSource {
  store::TRegieDB& lists;
  store::TTextDB& texts;
  // "NP n" for a new price, else "" (may be empty).
  std::function<std::string(std::string_view storageCode)> newPriceLabel;
  ProjectHeading heading;
  LayoutSettings layout{RegieLayoutFamily()};
  const FontMetrics& metrics;
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
  ContractRate rate;
  // Told the key of every entry as it is written: its name for daywork, its
  // display code for rentals (may be empty).
  std::function<void(const std::string& key)> showEntry;
};

enum class TRegiePrintStatus {
  kOk,
  kNoList,  // the statement has no such list of the kind
};

struct TRegiePrintResult {
  TRegiePrintStatus status = TRegiePrintStatus::kOk;
  RtfOutput document;  // empty when streamed into a sink
  int printed = 0;     // entries written
  // False when a sink refused part of the document.
  bool complete = true;
};

// True when the statement has list `list` of the kind.
bool RegieListExists(store::TRegieDB& lists, int kind, int statement, int list);
// The period of a list (Vom/bis zum) as the store keeps it (brought up to
// date on a table open for writing); false when the statement has no such
// list of the kind.
bool RegieListPeriod(store::TRegieDB& lists, int kind, int statement, int list, CalendarDate& first,
                     CalendarDate& last);

// The document of one list.
TRegiePrintResult BuildRegiePrintout(const TRegiePrintOptions& options, TRegiePrintSource& source);
// The documents of several lists in one, in the given order. Nothing is
// written when one of them does not exist.
TRegiePrintResult BuildRegiePrintouts(const std::vector<TRegiePrintOptions>& lists,
                                      TRegiePrintSource& source);
// The same document streamed into `sink` as it is written, never held whole
// (for long documents going to a file): the same bytes in the same order.
TRegiePrintResult BuildRegiePrintouts(const std::vector<TRegiePrintOptions>& lists,
                                      TRegiePrintSource& source, RtfSink& sink);

// "regliste%d_%d.rtf" / "lav_econ%d_%d.rtf" (daywork) or "mieten%d_%d.rtf" /
// "noli%d_%d.rtf" (rentals) by the dialogue language.
std::string RegiePrintoutFileName(int kind, int statement, int list, Language dialogLanguage);

// The message of a failed status in `language` ("" for kOk).
std::string RegiePrintoutStatusMessage(TRegiePrintStatus status, Language language);

}  // namespace valmor
