// Whole documents written by the writer, read back through the word
// processor: what a user would see must be there, and stored text that looks
// like markup must print as text.
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "office_readback.h"
#include "reports/rtf_items.h"
#include "reports/rtf_title_pages.h"

namespace valmor {
namespace {

using testing::ReadBack;
using testing::SampleLayout;
using testing::SampleProject;

// Holds a closing brace, a new group starting with \rtf1, and the control words \b and \par.
// Written unescaped, these would close and open groups and change the formatting, so the readback
// test expects all of them back verbatim.
const std::string kHostile = "Danger }{\\rtf1 \\b INJECTED} \\par {";

// Writes, in this order, the layout prologue, a bilingual title page, a heading paragraph and a
// position paragraph, formula lines, a quantity line, one two-language horizontal row, a sum line
// and the closing block, then a last paragraph with the closing brace.
RtfOutput EstimateDocument(const DocumentLayout& layout, const ProjectHeading& project) {
  const auto& f = layout.formats;
  RtfOutput out;
  out.Line(layout.prologue);
  EstimateTitlePage page;
  page.titleLanguage = TitleLanguage::Bilingual;
  page.documentLanguage = Language::German;
  page.pageWord = "Seite/pagina";
  page.italianTitle = "STIMA DEI LAVORI";
  page.germanTitle = "KOSTENBERECHNUNG";
  page.footer = {true, false, false, false, false, {2025, 1, 7}, ""};
  page.frame = layout.frame;
  WriteEstimateTitlePage(out, page, project, f);

  WriteItemParagraph(out, {"\\s1", f.itemText},
                     {"ERDARBEITEN\r\nScavi", "01", -1, false, false, true});
  // The second paragraph starts with the hostile text and puts letters outside Latin-1 and the
  // euro sign on its second line, so the readback checks encoding as well as escaping.
  WriteItemParagraph(out, {"\\s1", f.itemText},
                     {kHostile + "\r\nŁódź € Größe", "01.01.01.01a", -1, false, true, false, true});
  // The formula 2*(3+4) gives 14, read back as 14,00 with a decimal comma. The line starting with
  // '?' is expected back in brackets as [2*3], and the text of '!Wand' as Wand.
  WriteFormulaLines(out, {"\\s2", f.formula}, {"\\s3", f.formulaDescription},
                    {"!Wand", "=2*(3+4)", "?2*3"}, layout.formulaCharLimit, true);
  // The unit price 12,50 and the amount 250,00 agree with the quantity of 20 written below: 20 ×
  // 12.5 = 250.
  const CurrencyAmounts euro{"Euro", 12.5, 250};
  WriteQuantityLine(out, {"\\s4", f.quantity}, false, "zu", "m²", 20, euro);
  WriteItemRowHorizontal(out, {"\\s8", f.tableText}, "Linke Spalte", "Colonna destra", "02", 3,
                         true, 15, layout.halfWidth);
  WriteSumLine(out, {"\\s7", f.total}, 1, false, "SUMME HAUPTKATEGORIE 01", euro, nullptr, true);
  WriteClosingBlock(out, Language::German, f.footer, project);
  out.Line("\\par }");
  return out;
}

TEST(DocumentReadBack, EstimateDocumentPrintsWhatItHolds) {
  VALMOR_SKIP_WITHOUT_OFFICE();
  testing::TempFolder t;
  const auto project = SampleProject();
  std::filesystem::path pdf;
  const std::string text = ReadBack(EstimateDocument(SampleLayout(), project), t, "estimate", &pdf);
  for (const char* expected : {"Comune di Bressanone",
                               "Gemeinde Brixen",
                               "Grundschule",
                               "Zubau {Nord}",
                               "STIMA DEI LAVORI",
                               "KOSTENBERECHNUNG",
                               "CIG: Z123",
                               "Studio Rossi",
                               "Ing. Müller",
                               "Seite/pagina - 1 -",
                               "P-17",
                               "ERDARBEITEN",
                               "Danger }{\\rtf1 \\b INJECTED} \\par {",
                               "Łódź € Größe",
                               "2*(3+4)",
                               "14,00",
                               "[2*3]",
                               "Wand",
                               "20,00",
                               "m²",
                               "zu Euro",
                               "12,50",
                               "250,00",
                               "Linke Spalte",
                               "Colonna destra",
                               "SUMME HAUPTKATEGORIE 01",
                               "03.04.2024",
                               "Gedruckt"}) {
    // On failure the whole readback text is printed after a separator, so the missing piece can be
    // looked for in context.
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n---\n" << text;
  }
}

// Writes a German-only register title page followed by one body line, then checks that the Italian
// title never appears.
TEST(DocumentReadBack, RegisterTitlePageInGermanOnly) {
  VALMOR_SKIP_WITHOUT_OFFICE();
  testing::TempFolder t;
  const auto project = SampleProject();
  const auto layout = SampleLayout();
  RtfOutput out;
  out.Line(layout.prologue);
  RegisterTitlePage page;
  page.titleLanguage = TitleLanguage::GermanOnly;
  page.italianTitle = "REGISTRO";
  page.germanTitle = "BUCHHALTUNGSREGISTER";
  page.documentDate = {2024, 6, 30};
  page.bodyFormat1 = page.bodyFormat2 = page.bodyFormat3 = layout.formats.office;
  page.frame = layout.frame;
  page.newSection = true;
  page.landscapeBody = true;
  page.landscapeHeaderFormat = layout.formats.header;
  page.landscapeFooterFormat = layout.formats.footer;
  page.signatures = true;
  // The body header comes in as a callback. Its line must show up in the readback, so the title
  // page writer has to call it.
  page.writeBodyHeader = [](RtfOutput& o, Language) { o.Line("Kopf des Registers"); };
  WriteRegisterTitlePage(out, page, project, layout.formats);
  out.Line("\\pard\\plain " + layout.formats.footer + "Erste Zeile\\par ");
  out.Line("\\par }");
  const std::string text = ReadBack(out, t, "register");
  // 'Bau \par AG' comes from the baufirma value and must print literally. The contract and
  // additional-contract lines are built from the vnummer/vdatum and znummer/zdatum keys.
  for (const char* expected :
       {"Bauvorhaben", "Baufirma", "Bau \\par AG", "Vertrag: Nr. 12 vom 01.02.2024",
        "Zusatzvertrag: Nr. Z1 vom 01.03.2024", "BUCHHALTUNGSREGISTER", "bestehend aus",
        "Die Übernehmerfirma:", "30.06.2024", "Kopf des Registers", "Erste Zeile", "BAULEITUNG"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n---\n" << text;
  }
  // With the title language GermanOnly, the Italian title set on the page must not be printed
  // anywhere.
  EXPECT_EQ(text.find("REGISTRO"), std::string::npos);
}

}  // namespace
}  // namespace valmor
