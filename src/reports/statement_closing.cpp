/*
 * Writes the two closing paragraphs of a progress statement in German or Italian: the works done
 * up to `until` with the statement number, then the escaped place and the document date.
 */
#include "reports/statement_closing.h"

#include "reports/rtf_text.h"

namespace valmor {

void WriteStatementClosing(RtfOutput& out, Language language, const CalendarDate& until,
                           int statement, const std::string& place,
                           const CalendarDate& documentDate) {
  const std::string last = FormatDate(language, until);
  const std::string date = FormatDate(language, documentDate);
  const std::string s = std::to_string(statement);
  if (language == Language::German) {
    out.Line("\\tab Ausgeführte Arbeiten bis einschließlich " + last + " - " + s +
             ". Baufortschritt\\par\\par ");
    out.Line("\\tab " + RtfEscape(place) + ", am " + date + "\\par ");
  } else {
    // The Italian ordinal mark follows the number directly: statement 3 gives "3o stato
    // d'avanzamento".
    out.Line("\\tab Lavori eseguiti a tutto " + last + " - " + s +
             "o stato d'avanzamento\\par\\par ");
    out.Line("\\tab " + RtfEscape(place) + ", lì " + date + "\\par ");
  }
}

}  // namespace valmor
