#pragma once
// The quantity calculation ("MASSENBERECHNUNG" / "COMPUTO METRICO") of one
// variant: title page, preamble, every position in code order under its
// headings with its measurement lines and its total quantity (no prices,
// no sums), on request the safety-cost positions in a section of their
// own, the closing notes and the closing block; in German, Italian or both
// (paragraphs, or the vertical table). Built as a document in memory; the
// dialog and the command line decide where it goes.
#include <string>

#include "reports/cost_estimate_project.h"
#include "reports/cost_estimate_report.h"
#include "reports/quantity_calculation_options.h"

namespace valmor {

// Builds the document from the positions and archives of `source` (its
// preamble and closing notes are the quantity calculation's, already
// headed). The label filter of the positions slot is set from the options
// (and stays set). A from-code that is not a position starts at the next
// position of the variant.
TCostEstimateResult BuildQuantityCalculation(const TQuantityOptions& options,
                                             TCostEstimateSource& source);

// The project's files for the quantity calculation: the page layout
// "RtfMss", and the preamble "vorb_massen" and closing notes "nachb_massen"
// headed "Vorbemerkung"/"Preambolo" and "Nachbemerkung"/"Note conclusive".
TCostEstimateFiles LoadQuantityCalculationFiles(const std::string& projectFolder,
                                                const std::filesystem::path& programSettings,
                                                Interaction& ui);

// The titles of a variant: "MASSENBERECHNUNG" / "COMPUTO METRICO" for the
// original, "VARIANTE MASSENBERECHNUNG" / "COMPUTO METRICO DI VARIANTE" for
// every other variant.
TextPair QuantityCalculationTitle(int variant);

// The name proposed for saving: "var%d.rtf".
std::string QuantityCalculationFileName(int variant);

// The total word and unit of a position's total: one language's
// ("Gesamt"/"Totale" and its unit), or in bilingual documents both, the
// document language first ("Gesamt / Totale"; the units joined by " / "
// unless they are equal).
std::string QuantityTotalWord(bool bilingual, Language language);
std::string QuantityUnit(bool bilingual, Language language, const std::string& unitGerman,
                         const std::string& unitItalian);

// The message of a failed status in `language` ("" for kOk).
std::string QuantityCalculationStatusMessage(TCostEstimateStatus status, Language language);

}  // namespace valmor
