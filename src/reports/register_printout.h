#pragma once
// The accounting register document: the title page, then for each printed
// statement a section of its own (page numbers restarting at the first,
// landscape in the table formats) with the carried total of the statement
// before, the statement's entries with their running numbers and its total;
// then the totals down to the contractor's net credit and the closing line
// with place and date. It lays out what ComputeRegister returns and
// computes nothing itself.
#include <string>

#include "accounting/register.h"
#include "foundation/bilingual.h"
#include "foundation/dates.h"
#include "reports/register_layout.h"
#include "reports/rtf_formats.h"
#include "reports/rtf_output.h"
#include "reports/statement_printout.h"

namespace valmor {

struct TRegisterPrintOptions {
  int statement = 1;
  RegisterFormat format = RegisterFormat::kBilingual;
  // The chosen language. In the bilingual table the document language is
  // the other one: each total line comes first in the chosen language.
  Language language = Language::German;
  bool euro = true;            // the currency the result was computed in
  bool full = false;           // the sections of statements 1 .. n, not only n
  bool paid = false;           // amounts in the paid column
  bool newPriceCodes = false;  // the display code before "NP n"
  std::string annexNumber;
  CalendarDate documentDate;  // none: the result's document date
  FooterOptions footer;
};

// The language the register's title page, sections and closing use.
Language RegisterDocumentLanguage(const TRegisterPrintOptions& options);

// The currency of the register: euro in the bilingual table, else the one chosen.
bool RegisterShowsEuro(RegisterFormat format, bool euroChosen);

// The document of a computed register (status kOk), held whole.
RtfOutput BuildRegisterPrintout(const accounting::RegisterResult& result,
                                const TRegisterPrintOptions& options,
                                TStatementPrintSource& source);
// The same streamed into `sink` as it is written; false when the sink
// refused some of it.
bool StreamRegisterPrintout(const accounting::RegisterResult& result,
                            const TRegisterPrintOptions& options, TStatementPrintSource& source,
                            RtfSink& sink);

// The opening of a register section: "{\par \sect }\sectd", page numbers
// restarting when asked, landscape for the table formats, the layout's top
// and bottom margins and, when asked, the borders of the following pages.
std::string RegisterSectionOpening(const LayoutSettings& layout, bool pageBorders,
                                   bool restartNumbers, bool landscape);
// The footer of a register section with the signature labels in `language`.
std::string RegisterSectionFooter(const std::string& footerFormat, Language language);

// "regist<n>.rtf".
std::string RegisterPrintoutFileName(int statement);

}  // namespace valmor
