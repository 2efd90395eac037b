#pragma once
// The progress statement document: after the accounting title page
// ("Baufortschritt Nr. n bis einschließlich <date>", or "Endstand ..."),
// the statement's rows with running numbers, grouped by category (the first
// code level, the safety-cost rows as one category of their own) with each
// category's total, then the totals chain, for the final statement the
// insurance attestation, and the closing with place, date and signatures.
// It lays out what ComputeStatement returns and computes nothing itself.
#include <functional>
#include <string>
#include <string_view>

#include "accounting/statement.h"
#include "foundation/bilingual.h"
#include "foundation/dates.h"
#include "reports/font_metrics.h"
#include "reports/page_layout_settings.h"
#include "reports/project_heading.h"
#include "reports/rtf_formats.h"
#include "reports/rtf_output.h"
#include "reports/statement_layout.h"

namespace valmor::store {
class TTextDB;
}

namespace valmor {

struct TStatementPrintOptions {
  int statement = 1;
  bool final = false;
  StatementFormat format = StatementFormat::kBilingual;
  // The document language; in the bilingual table the first of the two.
  Language language = Language::German;
  // The currency of the figures: the one the result was computed in
  // (StatementShowsEuro).
  bool euro = true;
  std::string annexNumber;
  bool newPriceCodes = false;  // the display code before "NP n" ("kodenp")
  CalendarDate documentDate;   // none: the result's last measurement date
  FooterOptions footer;
};

// The insurance of the contractor's workers ("Versicherung bei", "Police
// Nr.", "am"), printed by the final statement.
struct Insurance {
  std::string insurer;
  std::string policy;
  CalendarDate date;
};

struct TStatementPrintSource {
  store::TTextDB& texts;
  ProjectHeading heading;
  LayoutSettings layout{StatementLayoutFamily()};
  const FontMetrics& metrics;
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
  Insurance insurance;
  // Told the display code of every row as it is written (may be empty).
  std::function<void(const std::string& code)> showPosition;
};

// The currency a statement is computed and printed in: euro in the
// bilingual table, else the one chosen.
bool StatementShowsEuro(StatementFormat format, bool euroChosen);

// The document of a computed statement (status kOk).
RtfOutput BuildStatementPrintout(const accounting::StatementResult& result,
                                 const TStatementPrintOptions& options,
                                 TStatementPrintSource& source);

// "baufort%d.rtf" / "sal%d.rtf" by the dialogue language.
std::string StatementPrintoutFileName(int statement, Language dialogLanguage);

}  // namespace valmor
