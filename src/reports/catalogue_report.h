#pragma once
// The catalogue list ("STANDARDTEXTE", "SONDERPOSITIONEN", "PROJEKTTEXTE"):
// the entries of one text archive in code order, each with its code, unit,
// price and currency and its short or long text, in German, Italian or both,
// after a title page or, without one, on pages that start with the running
// header. Built as a document in memory; the dialog and the command line
// decide where it goes.
#include <functional>
#include <string>

#include "foundation/bilingual.h"
#include "reports/catalogue_layout.h"
#include "reports/font_metrics.h"
#include "reports/project_heading.h"
#include "reports/rtf_formats.h"
#include "reports/rtf_output.h"
#include "store/text_db.h"

namespace valmor {

// What the list is titled as; special positions and project texts print a
// "*" before their codes.
enum class CatalogueKind { kStandard, kSpecial, kProject };

// The kind of the archive open in `slot` (a second slot counts as its first).
CatalogueKind CatalogueKindOf(store::TextKind slot);

struct TCatalogueOptions {
  // Codes in any entry form; an empty from-code starts at the first entry,
  // an empty to-code runs to the last. A to-code naming a group takes in
  // every entry under it, unless it is the from-code too (one entry).
  std::string fromCode;
  std::string toCode;
  std::string annexNumber;  // for the title page
  Language language = Language::German;
  bool longText = false;
  bool bilingual = false;    // both texts, the document language's first
  bool noTitlePage = false;  // the list starts on the first page
  bool euro = true;          // the currency the prices are printed in
  FooterOptions footer;      // with the day of printing and the document's name
};

struct TCatalogueSource {
  store::TTextDB& texts;
  store::TextKind slot = store::TextKind::kStandard;  // where the archive is open
  CatalogueKind kind = CatalogueKind::kStandard;
  // After the title: the archive's name, or the project code for project texts.
  std::string archiveName;
  ProjectHeading heading;
  LayoutSettings layout{CatalogueLayoutFamily()};
  const FontMetrics& metrics;
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
  // Told the code of every entry as it is printed (may be empty).
  std::function<void(const std::string& displayCode)> showPosition;
  // Where the document goes as it is written (rtf_output.h); null: it is
  // kept whole in the result.
  RtfSink* sink = nullptr;
};

enum class TCatalogueStatus {
  kOk,
  kNoPosition,  // "Keine Position gefunden": no entry at or after the from-code
};

struct TCatalogueResult {
  TCatalogueStatus status = TCatalogueStatus::kOk;
  RtfOutput document;  // what a sink has not taken (all of it without a sink)
  int entries = 0;     // printed
  bool sinkFailed = false;  // the sink refused part of the document
  // A damaged archive whose walk stopped early: which record (else empty).
  std::string walkError;
};

// The titles by kind ("STANDARDTEXTE %s" / "TESTI STANDARD %s", ...).
TextPair CatalogueTitle(CatalogueKind kind, const std::string& archiveName);

// Builds the document (nothing for kNoPosition). An entry that cannot be
// read prints "(----)" for its unit and text.
TCatalogueResult BuildCatalogue(const TCatalogueOptions& options, TCatalogueSource& source);

// The message of kNoPosition in `language`.
std::string CatalogueStatusMessage(TCatalogueStatus status, Language language);

}  // namespace valmor
