/*
 * Tests the project heading read from stored values and the title pages written from it. It covers
 * the estimate title page in each title language and with annex, variant and comparison notes, and
 * the German register title page. Every check searches the written bytes for expected snippets
 * written in UTF-8 and converted with RtfBytes first. The sample project and layout come from the
 * shared fixture.
 */
#include "reports/rtf_title_pages.h"

#include <gtest/gtest.h>

#include "document_fixture.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

using testing::SampleLayout;
using testing::SampleProject;

// The document bytes as written, so that both pages can be searched by Has.
std::string Text(const RtfOutput& out) { return out.Bytes(); }
// Converts the expected UTF-8 markup to document bytes before searching, so expectations may
// contain "ü" or "€" as plain text.
bool Has(const std::string& bytes, const std::string& utf8) {
  return bytes.find(RtfBytes(utf8)) != std::string::npos;
}

TEST(ProjectHeading, ReadsStoredValuesAndDates) {
  const auto p = SampleProject();
  EXPECT_EQ(p.projectDate, (CalendarDate{2024, 4, 3}));
  EXPECT_EQ(p.engineer, "Ing. Müller");
  EXPECT_EQ(p.supplementary[0].number, "Z1");
  EXPECT_EQ(p.supplementary[1].date, CalendarDate{});  // malformed date: none
  EXPECT_TRUE(p.supplementary[2].number.empty());
  // Stored dates are day, month and year digits. 31 February is no date, so the result is the
  // empty CalendarDate.
  EXPECT_EQ(ReadStoredDate("31022024"), CalendarDate{});
}

TEST(EstimateTitlePage, LinesFollowTheTitleLanguage) {
  struct Case {
    TitleLanguage language;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // Italian dates print with slashes and German ones with dots. The file path keeps its braces
  // escaped inside a "\fs12" group. German-only writes both "Gedruckt:" and "Gedruckt am:" lines.
  const Case cases[] = {
      {TitleLanguage::Bilingual,
       {"Comune di Bressanone\\tab \\tab Provincia di Bolzano\\par ", "Gemeinde Brixen",
        "STIMA DEI LAVORI\\par", "KOSTENBERECHNUNG\\par",
        "Stampato il/Gedruckt am: 07/01/2025\\par",
        "{\\fs12 Archivio/Datei: /home/p/Progetto \\{1\\}/stima0.rtf}"},
       {}},
      {TitleLanguage::GermanOnly,
       {"Gemeinde Brixen", "KOSTENBERECHNUNG\\par", "Gedruckt: 07.01.2025\\par",
        "Gedruckt am: 07.01.2025\\par"},
       {"Comune di", "STIMA DEI LAVORI", "Archivio"}},
      {TitleLanguage::ItalianOnly,
       {"Comune di Bressanone", "Stampato il: 07/01/2025\\par"},
       {"Gemeinde", "KOSTENBERECHNUNG", "Gedruckt"}},
  };
  const auto project = SampleProject();
  const auto layout = SampleLayout();
  for (const auto& c : cases) {
    EstimateTitlePage page;
    page.titleLanguage = c.language;
    page.documentLanguage = Language::German;
    page.pageWord = "Seite";
    page.italianTitle = "STIMA DEI LAVORI";
    page.germanTitle = "KOSTENBERECHNUNG";
    // The date {2025, 1, 7} is printed as 07/01/2025 or 07.01.2025, depending on the language of
    // the line.
    page.footer = {true, true, true, false, true, {2025, 1, 7}, "/home/p/Progetto {1}/stima0.rtf"};
    page.frame = layout.frame;
    RtfOutput out;
    WriteEstimateTitlePage(out, page, project, layout.formats);
    const std::string bytes = Text(out);
    for (const auto& s : c.present) EXPECT_TRUE(Has(bytes, s)) << s;
    for (const auto& s : c.absent) EXPECT_FALSE(Has(bytes, s)) << s;
    // Written by the program: no field for the word processor to fill in.
    EXPECT_FALSE(Has(bytes, "\\field"));
    // 4544 and 1136 twips are 80 mm and 20 mm, as MmToTwips converts them.
    EXPECT_TRUE(Has(bytes, "\\margtsxn4544\r\n\\headery1136\\footery1136\r\n"));
    EXPECT_TRUE(Has(bytes, "Grundschule\\par \r\nZubau \\{Nord\\}\\par "));
    // The page word stands before the "\chpgn" page-number control, whatever the title language.
    EXPECT_TRUE(Has(bytes, "Seite - \\chpgn  -\\tab P-17\\par\\par}"));
  }
}

TEST(EstimateTitlePage, AnnexLabelVariantNoteAndComparison) {
  const auto project = SampleProject();
  const auto layout = SampleLayout(true);
  EstimateTitlePage page;
  page.landscape = true;
  page.documentLanguage = Language::Italian;
  page.variantNote = VariantNote{"prima", "erste", {2024, 5, 6}};
  page.comparison = ComparedVariants{0, 2, {"seconda", "", {}}};
  page.frame = {20, 20, true, false};
  RtfOutput empty;
  WriteEstimateTitlePage(empty, page, project, layout.formats);
  const std::string bytes = Text(empty);
  // Without an annex number, the third tab column holds a single space.
  EXPECT_TRUE(Has(bytes, "Bressanone\\tab Ing. Müller\\tab  \\par "));  // no annex: no label
  // The compared variant's name is joined with "cfr.". The German note follows in its own
  // parentheses, and the date is printed with dots even though the document language is Italian.
  EXPECT_TRUE(Has(bytes, "(prima cfr. seconda)\\par \r\n(erste)\\par \r\n06.05.2024\\par "));
  EXPECT_TRUE(Has(bytes, "Confronto tra il computo metrico originale e la variante 2\\par "));
  EXPECT_TRUE(Has(bytes,
                  "Vergleich zwischen der ursprünglichen Kostenberechnung und der "
                  "Variante 2\\par "));
  EXPECT_TRUE(Has(bytes, "CIG: Z123\r\n\\par\\par\r\n{\\b "));  // landscape: no extra lines
  EXPECT_TRUE(Has(bytes, "\\pgbrdrhead\\pgbrdrfoot\r\n\\pgbrdrt\\brdrs\\brdrw10\\brsp480"));
  // The page border is written only before "\pgnrestart", so it does not repeat in the section
  // that follows.
  EXPECT_EQ(bytes.find("\\pgbrdrt", bytes.find("\\pgnrestart")), std::string::npos);

  page.footer = {false, true, false, false, false, {}, "/home/p/stima2.rtf"};
  RtfOutput name;
  WriteEstimateTitlePage(name, page, project, layout.formats);
  // With these footer settings, only the file name is printed, without its folder.
  EXPECT_TRUE(Has(Text(name), "{Archivio/Datei: stima2.rtf}"));

  page.annexNumber = "A-3";
  RtfOutput annex;
  WriteEstimateTitlePage(annex, page, project, layout.formats);
  EXPECT_TRUE(Has(Text(annex), "Bressanone\\tab Ing. Müller\\tab Allegato no.: A-3\\par "));
}

TEST(RegisterTitlePage, GermanOnlyNamesTheContractor) {
  const auto project = SampleProject();
  const auto layout = SampleLayout();
  RegisterTitlePage page;
  page.titleLanguage = TitleLanguage::GermanOnly;
  page.documentLanguage = Language::German;
  page.newSection = true;
  page.signatures = true;
  page.writeBodyHeader = [](RtfOutput& out, Language) { out.Line("KOPF"); };
  RtfOutput out;
  WriteRegisterTitlePage(out, page, project, layout.formats);
  const std::string bytes = Text(out);
  // The contractor's stored backslash is escaped, so "\par" inside the name prints as text.
  EXPECT_TRUE(Has(bytes, "Baufirma  -\\tab Bau \\\\par AG\\par "));
  EXPECT_TRUE(Has(bytes, "\\tab Vertrag: Nr. 12 vom 01.02.2024 registriert in Brixen\\par "));
  // supplementary[1] has a malformed date (see ReadsStoredValuesAndDates), so nothing follows
  // "vom".
  EXPECT_TRUE(Has(bytes, "\\tab Zusatzvertrag: Nr. Z2 vom \\par "));
  // Unlike the estimate title page, this page contains a field.
  EXPECT_TRUE(Has(bytes, "bestehend aus {\\field"));
  EXPECT_TRUE(Has(bytes, "Die Übernehmerfirma: "));
  // The callback's line comes before the closing "\par }".
  EXPECT_TRUE(Has(bytes, "KOPF\r\n\\par }"));
  EXPECT_TRUE(Has(bytes, "BAUFIRMA\\tab \\tab BAULEITUNG"));
  EXPECT_FALSE(Has(bytes, "Impresa"));
}

}  // namespace
}  // namespace valmor
