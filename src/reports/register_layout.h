#pragma once
// The page layout of the accounting register: the fonts, paragraph formats
// and prologue of the accounting documents (statement_layout.h) with the
// register's own columns (accounting_columns.h). The table formats print
// landscape with fixed widths in millimetres (the description takes what the
// page margins leave); the format without table puts its columns, measured
// in digits of the formula font, on tab stops.
#include <string>
#include <vector>

#include "foundation/bilingual.h"
#include "reports/font_metrics.h"
#include "reports/page_layout_settings.h"
#include "reports/rtf_output.h"
#include "reports/statement_layout.h"

namespace valmor {

// The register's page layout is kept under this name.
inline constexpr const char* kRegisterLayoutSection = "RtfMsbu";

enum class RegisterFormat { kPlain, kBilingual, kMonolingual };

enum RegisterColumn {
  kRegNumber,
  kRegDate,
  kRegArticle,
  kRegDescription,        // Italian in the bilingual table
  kRegDescriptionGerman,  // bilingual table only
  kRegBook,
  kRegEntry,
  kRegNegative,
  kRegPositive,
  kRegPrice,
  kRegLiquidated,
  kRegPaid,
  kRegNotes,
  kRegColumnCount
};

struct RegisterLayout {
  RegisterFormat format = RegisterFormat::kBilingual;
  StatementLayout base;               // fonts, paragraph formats, prologue, margins
  int columns[kRegColumnCount] = {};  // mm; 0 for a column the format lacks
  std::string tabs;                   // the format without table
  int descriptionStart = 0;           // mm, the format without table
  // Row paragraphs: the entry rows and the total lines ("%s\tab \tab %s").
  std::string row, total;
  // The markup that defines a row of the columns (the same for every row),
  // made once when the first row is written.
  mutable std::string rowDefinition;
  // The cells' alignment words for the font size `cellWordsSize`, by column.
  mutable std::string cellWords[kRegColumnCount];
  mutable std::string cellWordsSize;
  bool Table() const { return format != RegisterFormat::kPlain; }
  bool Has(RegisterColumn c) const { return columns[c] > 0; }
};

RegisterLayout BuildRegisterLayout(const LayoutSettings& settings, const FontMetrics& metrics,
                                   RegisterFormat format);

// One table row of the register (table formats), cells by column; `size`
// is the font size control word ("\fs14") or empty.
void WriteRegisterRow(RtfOutput& out, const RegisterLayout& layout,
                      const std::vector<std::string>& cells, const std::string& size = {});

// The group row and the column headings (table formats), or the two
// heading lines without table; `language` is the document language.
void WriteRegisterHeadings(RtfOutput& out, const RegisterLayout& layout, Language language,
                           bool euro);

// The register summary (portrait): five columns, article, unit price and
// unit (or the description), register number, quantity and amount; the
// last two right-aligned. Tab stops of the columns after the first.
struct SummaryLayout {
  StatementLayout base;
  std::string tabs;
  int columns[5] = {};  // mm
};
SummaryLayout BuildSummaryLayout(const LayoutSettings& settings, const FontMetrics& metrics);

}  // namespace valmor
