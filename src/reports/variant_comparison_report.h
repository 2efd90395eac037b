#pragma once
// The comparison of two variants ("VERGLEICHENDE KOSTENBERECHNUNG" /
// "STIMA DEI LAVORI COMPARATIVA"): every position of either variant in code
// order under its headings, with quantity, unit price and amount of the
// first and the second variant and their difference (a variant without the
// position shows "nicht vorgesehen" / "non previsto" and 0), the level sums
// of both with their difference, the safety positions apart on request,
// and the summary and economic framework of each variant side by side. In
// German, Italian or both; in lire or euro. Built as a document in memory
// with the cost estimate's page layout; the dialog and the command line
// decide where it goes.
#include <string>

#include "reports/cost_estimate_report.h"
#include "reports/variant_comparison_options.h"

namespace valmor {

enum class TVariantComparisonStatus {
  kOk,
  kSameVariant,           // "Die beiden Varianen müssen verschieden sein!"
  kLabelFilterError,      // "Fehler in der Kürzelangabe"
  kMixedTechnicalCosts,   // one variant in percent, the other as an amount
  kNoPosition,            // "Keine Position gefunden"
  kUnreadableText,        // a measurement text could not be read: no document
};

struct TVariantComparisonResult {
  TVariantComparisonStatus status = TVariantComparisonStatus::kOk;
  RtfOutput document;
  std::string unreadable;  // kUnreadableText: which table and record, and why
};

// Builds the document from the project `source` (its preamble and closing
// notes are not used). The label filter of the positions slot is set from
// the options and stays set. Nothing is shown for the failures, which the
// caller reports.
TVariantComparisonResult BuildVariantComparison(const TVariantComparisonOptions& options,
                                                TCostEstimateSource& source);

// The name proposed for saving: "vergl_kosten%d-%d.rtf" for German dialogs,
// "stima_compar%d-%d.rtf" for Italian ones, with the first and the second
// variant.
std::string VariantComparisonFileName(int first, int second, Language dialogLanguage);

// The message of a failed status in `language` ("" for kOk).
std::string VariantComparisonStatusMessage(TVariantComparisonStatus status, Language language);

}  // namespace valmor
