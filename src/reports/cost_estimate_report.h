#pragma once
// The cost estimate ("KOSTENBERECHNUNG" / "STIMA DEI LAVORI") of one variant:
// title page, preamble, every position in code order under its headings
// with quantity, unit price and amount (and on request its measurement
// formulas), sums per level, the safety-cost positions, and the summary
// with the economic framework down to the total amount; in German, Italian
// or both (without table, or in a horizontal or vertical table), in lire,
// euro or both. Built as a document in memory; the dialog and the command
// line decide where it goes.
#include <filesystem>
#include <functional>
#include <string>

#include "estimate/list_source.h"
#include "reports/cost_estimate_options.h"
#include "reports/font_metrics.h"
#include "reports/page_layout_settings.h"
#include "reports/project_heading.h"
#include "reports/rtf_output.h"

namespace valmor {

struct TCostEstimateSource {
  // The open project's positions and archives, the messages of the run
  // ("Position ... nicht lesbar") and the labels of new prices.
  estimate::TListSource& list;
  // The project's "beschr.ini": the variant's percentages and comments.
  const ProfileFile& description;
  ProjectHeading heading;
  LayoutSettings layout{EstimateLayoutFamily()};
  const FontMetrics& metrics;
  bool projectEuro = true;  // the project's amounts are euro
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
  TextPair preamble;      // "vorb_kosten"
  TextPair closingNotes;  // "nachb_kosten"
  // Told the code of every position as it is printed (may be empty).
  std::function<void(const std::string& displayCode)> showPosition;
  // What the footers print with "Druckdatum drucken" and "Dateinamen
  // drucken": the day of printing and the name the document is saved under.
  CalendarDate printedOn;
  std::string documentPath;
};

enum class TCostEstimateStatus {
  kOk,
  kLabelFilterError,  // "Fehler in der Kürzelangabe"
  kNoPosition,        // "Keine Position gefunden"
  kUnreadableText,    // a measurement text could not be read: no document
};

struct TCostEstimateResult {
  TCostEstimateStatus status = TCostEstimateStatus::kOk;
  RtfOutput document;
  std::string unreadable;  // kUnreadableText: which table and record, and why
};

// Builds the document. The label filter of the positions slot is set from
// the options (and stays set); nothing is shown for the two failures, which
// the caller reports. A position is printed when its code lies between the
// from-code and the to-code, where a to-code naming a heading takes in every
// position under it.
TCostEstimateResult BuildCostEstimate(const TCostEstimateOptions& options,
                                      TCostEstimateSource& source);

// The name proposed for saving: "kosten%d.rtf" for German dialogs,
// "stima%d.rtf" for Italian ones.
std::string CostEstimateFileName(int variant, Language dialogLanguage);

// The message of a failed status in `language` ("" for kOk).
std::string CostEstimateStatusMessage(TCostEstimateStatus status, Language language);

}  // namespace valmor
