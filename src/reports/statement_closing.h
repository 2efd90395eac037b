#pragma once
// The closing lines of the accounting printouts that belong to a progress
// statement: the works carried out up to a date for the statement, then
// place and date of the document, in one language.
#include <string>

#include "foundation/bilingual.h"
#include "foundation/dates.h"
#include "reports/rtf_output.h"

namespace valmor {

// German "\tab Ausgeführte Arbeiten bis einschließlich <until> - <s>.
// Baufortschritt" and "\tab <place>, am <date>"; Italian "\tab Lavori
// eseguiti a tutto <until> - <s>o stato d'avanzamento" and "\tab <place>, lì
// <date>". Dates in the form of `language`; `place` is escaped here.
void WriteStatementClosing(RtfOutput& out, Language language, const CalendarDate& until,
                           int statement, const std::string& place,
                           const CalendarDate& documentDate);

}  // namespace valmor
