// The template and the offered name of each printed site document, in both
// dialogue languages.
#include "accounting/site_documents.h"

#include <gtest/gtest.h>

namespace valmor::accounting {
namespace {

// The template depends only on the page. The offered name follows the language and, on pages 2 and
// 3, carries the number: page 2 with number 3 offers unterbr3.rtf in German and sospens3.rtf in
// Italian.
TEST(SiteDocuments, TemplateAndNameByPageAndLanguage) {
  struct Case {
    int page, number;
    Language language;
    SiteDocument expected;
  } cases[] = {
      {1, 0, Language::German, {"ubergabe.rtf", "ubergabe.rtf"}},
      {1, 0, Language::Italian, {"ubergabe.rtf", "consegna.rtf"}},
      {2, 3, Language::German, {"unterbr.rtf", "unterbr3.rtf"}},
      {2, 3, Language::Italian, {"unterbr.rtf", "sospens3.rtf"}},
      {3, 12, Language::German, {"wieder.rtf", "wiederaufn12.rtf"}},
      {3, 12, Language::Italian, {"wieder.rtf", "ripresa12.rtf"}},
      {4, 0, Language::German, {"fertigst.rtf", "fertigst.rtf"}},
      {4, 0, Language::Italian, {"fertigst.rtf", "ultimazione.rtf"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SiteEventDocument(c.page, c.number, c.language), c.expected) << c.page;
  }
  // Pages 0 and 5 have no document.
  EXPECT_EQ(SiteEventDocument(0, 1, Language::German), std::nullopt);
  EXPECT_EQ(SiteEventDocument(5, 1, Language::German), std::nullopt);
  // A certificate keeps the template anw.rtf in both languages and puts its number into the
  // offered name.
  EXPECT_EQ(CertificateDocument(4, Language::German),
            (SiteDocument{"anw.rtf", "anweisung4.rtf"}));
  EXPECT_EQ(CertificateDocument(4, Language::Italian),
            (SiteDocument{"anw.rtf", "certificato4.rtf"}));
}

}  // namespace
}  // namespace valmor::accounting
