/*
 * Pairs each site page with its template and with the name offered for the filled document, chosen
 * by the dialogue language.
 */
#include "accounting/site_documents.h"

namespace valmor::accounting {

namespace {

// Appends the number and ".rtf" to the stem for the language: Italian with 2 gives "sospens2.rtf".
// The handover and completion names carry no number.
std::string Named(Language language, const char* german, const char* italian, int number) {
  return (language == Language::German ? german : italian) + std::to_string(number) + ".rtf";
}

}  // namespace

std::optional<SiteDocument> SiteEventDocument(int pageKind, int number, Language language) {
  const bool german = language == Language::German;
  switch (pageKind) {
    case 1: return SiteDocument{"ubergabe.rtf", german ? "ubergabe.rtf" : "consegna.rtf"};
    case 2: return SiteDocument{"unterbr.rtf", Named(language, "unterbr", "sospens", number)};
    case 3: return SiteDocument{"wieder.rtf", Named(language, "wiederaufn", "ripresa", number)};
    case 4: return SiteDocument{"fertigst.rtf", german ? "fertigst.rtf" : "ultimazione.rtf"};
    default: return std::nullopt;
  }
}

SiteDocument CertificateDocument(int number, Language language) {
  return {"anw.rtf", Named(language, "anweisung", "certificato", number)};
}

}  // namespace valmor::accounting
