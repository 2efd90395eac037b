// The annex C1 workbook as built in memory: both sheets, the list with its
// sums, the safety section, the summary's formulas and the closing texts.
#include "interchange/annex_workbook.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "annex_fixture.h"
#include "foundation/active_code_structure.h"
#include "interchange/annex_layout.h"
#include "interchange/annex_texts.h"
#include "interchange/workbook_formats.h"

namespace valmor::testing {
namespace {

using interchange::AnnexOptions;
using interchange::AnnexResult;

// True only when some merge equals the parsed range exactly; a merge that overlaps or contains it
// does not count, and an unparsable range never matches.
bool Merged(const sheet::Sheet& sheet, const std::string& range) {
  const auto wanted = sheet::ParseRangeName(range);
  for (const auto& merge : sheet.Merges()) {
    if (wanted && merge == *wanted) return true;
  }
  return false;
}

// Counts UTF-8 code points by skipping continuation bytes (top bits 10): "für" is 4 bytes but 3
// characters.
size_t Characters(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

TEST_F(AnnexWorkbookTest, GermanSheetFirstThenItalianWithTheHeadTheOfferImportReads) {
  SmallProject();
  description_.cig = "Z12345";
  description_.comunge = "Bozen";
  description_.comunit = "Bolzano";
  // Default options: no prices and no password, which is why protection is expected off below.
  const AnnexResult result = BuildAnnex({});
  ASSERT_EQ(result.workbook.SheetCount(), 2);
  EXPECT_EQ(result.workbook.SheetAt(0).Name(), "Anlage C1");
  EXPECT_EQ(result.workbook.SheetAt(1).Name(), "Allegato C1");
  const sheet::Sheet& de = SheetOf(result, true);
  const sheet::Sheet& it = SheetOf(result, false);
  // rfind at 0 tests a prefix: the title cell begins with a line break, the annex name and another
  // break.
  EXPECT_EQ(TextAt(de, "A1").rfind("\nANLAGE C1\n", 0), 0u);
  EXPECT_EQ(TextAt(it, "A1").rfind("\nALLEGATO C1\n", 0), 0u);
  EXPECT_TRUE(Merged(de, "A1:G1"));
  EXPECT_EQ(Style(result, de, "A1").fill, interchange::kAnnexFill);
  EXPECT_EQ(TextAt(de, "A3"), "Probearbeiten ");
  EXPECT_EQ(TextAt(it, "A3"), "Lavori di prova ");
  EXPECT_EQ(TextAt(de, "A5"), "CIG-Kodex:");
  EXPECT_EQ(TextAt(it, "A5"), "Codice CIG:");
  EXPECT_EQ(TextAt(it, "C5"), "Z12345");
  EXPECT_EQ(Style(result, it, "B5").fill, interchange::kAnnexCigFill);
  EXPECT_EQ(TextAt(de, "G7"), "Gesamtpreis\n(Menge x\nEinheitspreis)");
  EXPECT_EQ(TextAt(it, "D7"), "Unità di misura DE");
  // Header texts follow the sheet's language: the German one uses comunge, the Italian one
  // comunit.
  EXPECT_EQ(de.page.header.left, "Gemeinde Bozen");
  EXPECT_EQ(it.page.header.left, "Comune di Bolzano");
  EXPECT_EQ(de.page.footer.left, "0815");
  EXPECT_EQ(de.page.footer.right, "&P/&N");
  EXPECT_TRUE(de.page.landscape);
  // printTitleRows is zero-based, so (6, 6) repeats sheet row 7, the column heads; ColumnWidth(2)
  // is column C.
  EXPECT_EQ(de.page.printTitleRows, std::make_pair(6, 6));
  EXPECT_EQ(de.defaultFontSize, 8);
  EXPECT_EQ(de.ColumnWidth(2), 25);
  // The print area spans columns A to G, indices 0 to 6.
  EXPECT_EQ(de.page.printArea, sheet::CellRange::Columns(0, 6));
  EXPECT_FALSE(de.protection.on);
  // Codes are printed without trailing empty levels from now on.
  EXPECT_TRUE(SuppressTrailingZeros());
  // The flag is shared state that building an annex leaves on; each test switches it off again so
  // later tests see codes with their trailing levels, as in 01.01.01.01.
  SetSuppressTrailingZeros(false);
}

TEST_F(AnnexWorkbookTest, WorksRowsHeadingsAndSumsWithoutPrices) {
  SmallProject();
  const AnnexResult result = BuildAnnex({});
  SetSuppressTrailingZeros(false);
  const sheet::Sheet& de = SheetOf(result, true);
  // Headings of the three levels, the category bold in B.
  EXPECT_EQ(TextAt(de, "B8"), "01");
  EXPECT_EQ(TextAt(de, "C8"), "ERDARBEITEN");
  EXPECT_TRUE(Style(result, de, "B8").font.bold);
  EXPECT_TRUE(Style(result, de, "C8").font.bold);
  EXPECT_EQ(TextAt(de, "C10"), "Baugrube");
  // Position rows: the price above the catalogue's gives "+"; F stays
  // empty and open for the bidder; G rounds E x F.
  EXPECT_EQ(NumberAt(de, "A11"), 1);
  EXPECT_EQ(TextAt(de, "B11"), "+01.01.01.01");
  EXPECT_EQ(TextAt(de, "D11"), "m³");
  EXPECT_EQ(NumberAt(de, "E11"), 10);
  EXPECT_EQ(CellAt(de, "F11")->kind, sheet::CellKind::Empty);
  EXPECT_FALSE(Style(result, de, "F11").locked);
  EXPECT_EQ(FormulaAt(de, "G11"), "ROUND(E11*F11,2)");
  // G11 evaluates to 0 because F11 is empty.
  EXPECT_EQ(NumberAt(de, "G11"), 0);
  // A text beginning with "=" stays a text.
  EXPECT_EQ(CellAt(de, "C12")->kind, sheet::CellKind::Text);
  EXPECT_TRUE(FormulaAt(de, "C12").empty());
  EXPECT_EQ(TextAt(de, "B12"), "01.01.01.02");
  // The position of quantity 0 is left out: the sub-category and the
  // category are closed right after the second position.
  EXPECT_EQ(TextAt(de, "C13"), "Gesamt Aushub");
  EXPECT_TRUE(Merged(de, "C13:F13"));
  // The sub-category sum runs from the sub-category heading in row 10 to the last position in row
  // 12; the category line in G14 then just refers to that single sum.
  EXPECT_EQ(FormulaAt(de, "G13"), "SUM(G10:G12)");
  EXPECT_EQ(TextAt(de, "C14"), "Gesamt ERDARBEITEN");
  EXPECT_EQ(FormulaAt(de, "G14"), "G13");
  EXPECT_EQ(Style(result, de, "G14").fill, interchange::kAnnexFill);
  EXPECT_EQ(Style(result, de, "D14").top, sheet::BorderLine::Thin);
  EXPECT_EQ(TextAt(de, "C16"), "BETONARBEITEN");
  EXPECT_EQ(TextAt(de, "B19"), "02.01.01.01");
  EXPECT_EQ(TextAt(de, "C20"), "Gesamt Beton");
  EXPECT_EQ(FormulaAt(de, "G20"), "SUM(G18:G19)");
  // BETONARBEITEN also has one sub-category, so G21 refers to its sum alone; the works total in
  // G22 adds the two category lines.
  EXPECT_EQ(FormulaAt(de, "G21"), "G20");
  EXPECT_EQ(TextAt(de, "C22"), "Summe Arbeiten ohne Sicherheitsmaßnahmen");
  EXPECT_EQ(FormulaAt(de, "G22"), "G14+G21");
  EXPECT_TRUE(Style(result, de, "C22").font.bold);
  // RowHeight takes a zero-based row: 21 is the works total in row 22.
  EXPECT_EQ(de.RowHeight(21), 25);
  // The list is framed cell by cell.
  EXPECT_EQ(Style(result, de, "A11").left, sheet::BorderLine::Thin);
  EXPECT_EQ(Style(result, de, "E19").bottom, sheet::BorderLine::Thin);
}

TEST_F(AnnexWorkbookTest, SafetySectionCarriesItsPricesAndContinuesTheNumbers) {
  SmallProject();
  const AnnexResult result = BuildAnnex({});
  SetSuppressTrailingZeros(false);
  const sheet::Sheet& it = SheetOf(result, false);
  // The Italian sheet is used here; the safety section begins in row 24, after the works total in
  // row 22.
  EXPECT_EQ(TextAt(it, "C24"), "MISURE PER LA SICUREZZA");
  // Same category as the last works position: no heading again.
  EXPECT_EQ(NumberAt(it, "A26"), 4);
  EXPECT_EQ(TextAt(it, "B26"), "02.01.01.02");
  EXPECT_EQ(TextAt(it, "C26"), "Ponteggio");
  EXPECT_EQ(NumberAt(it, "F26"), 100);
  // Safety prices are fixed by the project: F26 carries 100 and stays locked, unlike the bidder's
  // price cells.
  EXPECT_TRUE(Style(result, it, "F26").locked);
  EXPECT_EQ(FormulaAt(it, "G26"), "ROUND(E26*F26,2)");
  EXPECT_EQ(NumberAt(it, "G26"), 100);
  EXPECT_EQ(TextAt(it, "C27"), "Importo complessivo per la sicurezza");
  EXPECT_EQ(FormulaAt(it, "G27"), "SUM(G26:G26)");
  // The single row break lies between the safety total in row 27 and the summary in row 30.
  EXPECT_EQ(it.page.rowBreaks, std::vector<int>{28});
  // positionRows counts the position rows written, three works and one safety.
  EXPECT_EQ(result.positionRows, 4);
}

TEST_F(AnnexWorkbookTest, SummaryFormulasTenderAmountAndDiscount) {
  SmallProject();
  const AnnexResult result = BuildAnnex({});
  SetSuppressTrailingZeros(false);
  const sheet::Sheet& de = SheetOf(result, true);
  EXPECT_EQ(TextAt(de, "C30"), "\nZUSAMMENFASSUNG\n");
  EXPECT_TRUE(Merged(de, "C30:G30"));
  EXPECT_EQ(FormulaAt(de, "G32"), "G22");
  EXPECT_EQ(NumberAt(de, "G33"), 0);
  EXPECT_EQ(FormulaAt(de, "G34"), "G32+G33");
  // The tender amount: 10 x 12 + 3 x 5 + 2 x 250, safety excluded.
  EXPECT_TRUE(FormulaAt(de, "G35").empty());
  EXPECT_DOUBLE_EQ(NumberAt(de, "G35"), 635);
  EXPECT_DOUBLE_EQ(result.tenderAmount, 635);
  // The discount is 1 - offer / tender amount, with a tender amount of 0 giving 0; without prices
  // the offer in G34 is 0, so G36 is 1, shown as 100 %.
  EXPECT_EQ(FormulaAt(de, "G36"), "IF(G35=0,0,(1-G34/G35))");
  EXPECT_DOUBLE_EQ(NumberAt(de, "G36"), 1);  // 100 % until prices are entered
  EXPECT_EQ(Style(result, de, "G36").numberFormat, interchange::kAnnexPercentFormat);
  EXPECT_EQ(FormulaAt(de, "G37"), "G27");
  EXPECT_EQ(FormulaAt(de, "G38"), "G32+G33+G37");
  // G38 = G32 + G33 + G37 = 0 + 0 + 100: the safety total added to an offer of nothing.
  EXPECT_DOUBLE_EQ(NumberAt(de, "G38"), 100);
  EXPECT_EQ(TextAt(de, "C38").rfind("\nGESAMTBETRAG DER ARBEITEN EINSCHLIESSLICH", 0), 0u);
  // Zero-based row 37 is the grand total in row 38.
  EXPECT_EQ(de.RowHeight(37), 45);
}

TEST_F(AnnexWorkbookTest, WithPricesTheSheetShowsTheOfferAtTheProjectPrices) {
  SmallProject();
  AnnexOptions options;
  options.withPrices = true;
  options.password = "geheim";
  const AnnexResult result = BuildAnnex(options);
  SetSuppressTrailingZeros(false);
  const sheet::Sheet& de = SheetOf(result, true);
  // With prices filled in: G11 = 10 x 12 = 120, G13 = 120 + 3 x 5 = 135, and the works total of
  // 635 equals the tender amount, so the discount in G36 is 0.
  EXPECT_EQ(NumberAt(de, "F11"), 12);
  EXPECT_FALSE(Style(result, de, "F11").locked);
  EXPECT_EQ(NumberAt(de, "G11"), 120);
  EXPECT_EQ(NumberAt(de, "G13"), 135);
  EXPECT_EQ(NumberAt(de, "G22"), 635);
  EXPECT_DOUBLE_EQ(NumberAt(de, "G36"), 0);
  // The password turns protection on, and it is stored on the Italian sheet as given.
  EXPECT_TRUE(de.protection.on);
  EXPECT_EQ(SheetOf(result, false).protection.password, "geheim");
}

TEST_F(AnnexWorkbookTest, DeclarationsAndSignaturesBelowTheSummary) {
  SmallProject();
  const AnnexResult result = BuildAnnex({});
  SetSuppressTrailingZeros(false);
  // Both languages are checked on the same workbook: the closing section sits at the same rows in
  // each.
  for (const bool german : {true, false}) {
    const sheet::Sheet& sheet = SheetOf(result, german);
    EXPECT_EQ(TextAt(sheet, "C41"), german ? "Datum" : "Data:");
    EXPECT_TRUE(Style(result, sheet, "C41").font.bold);
    const auto& paragraphs = interchange::AnnexDeclarations();
    // Declaration paragraphs fill one row each from row 43 on, each merged over C to F and
    // wrapped.
    for (int i = 0; i < interchange::kAnnexParagraphCount; ++i) {
      const int row = 43 + i;
      const std::string name = "C" + std::to_string(row);
      EXPECT_EQ(TextAt(sheet, name),
                german ? paragraphs[i].text.german : paragraphs[i].text.italian);
      EXPECT_TRUE(Merged(sheet, name + ":F" + std::to_string(row)));
      EXPECT_TRUE(Style(result, sheet, name).wrap);
    }
    // Zero-based: 43 is sheet row 44 and 49 is row 50, with heights 125 and 100.
    EXPECT_EQ(sheet.RowHeight(43), 125);
    EXPECT_EQ(sheet.RowHeight(49), 100);
    EXPECT_EQ(TextAt(sheet, "C52").rfind(german ? "Digitale Unterschrift" : "Firma digitale", 0),
              0u);
    const auto& runs = CellAt(sheet, "C54")->Runs();
    // The German signature text splits into three runs and the Italian into two, the bold word
    // being the second run in both.
    ASSERT_EQ(runs.size(), german ? 3u : 2u);
    EXPECT_EQ(runs[1].text, german ? "federführenden" : "capogruppo");
    EXPECT_TRUE(runs[1].font.bold);
    // G56 stays unlocked so the bidder can fill it in on a protected sheet.
    EXPECT_FALSE(Style(result, sheet, "G56").locked);
    EXPECT_EQ(sheet.RowHeight(55), 25);
  }
}

// Only the paragraphs whose German text has more than 150 characters are compared, in order; for
// each one the test fixes the opening words and the length in characters in both languages, and
// its row height.
TEST(AnnexTexts, DeclarationsHaveTheirBeginningsAndLengths) {
  struct Case {
    const char* german;
    size_t germanLength;
    const char* italian;
    size_t italianLength;
    double height;
  };
  const Case cases[] = {
      {"bei der Ausarbeitung des Angebots", 733, "di aver tenuto conto, nella preparazione", 837,
       125},
      {"bei der Formulierung seines Angebotes die Ausgabe für Personalkosten", 903,
       "di aver tenuto conto, nella formulazione della propria offerta, delle spese", 976, 140},
      {"Bei den angegebenen Einheitspreisen und Angabe des Prozentabschlages", 258,
       "Nell'indicazione dei prezzi unitari e del ribasso percentuale vengono preso", 260, 50},
      {"Der Abschlag in Prozenten wird zur Bestimmung des Grenzwerts", 213,
       "La percentuale di ribasso è utilizzata per determinare la soglia di anomalia", 168, 50},
      {"Der Bieter hat die Pflicht vor Erstellung seines Angebotes", 269,
       "Il concorrente prima della formulazione della propria offerta", 317, 60},
      {"Nach der Zuschlagserteilung und vor Vertragsabschluss", 515,
       "Dopo l’aggiudicazione e prima della stipulazione del contratto", 510, 100},
  };
  std::vector<interchange::AnnexParagraph> longOnes;
  for (const auto& paragraph : interchange::AnnexDeclarations()) {
    if (Characters(paragraph.text.german) > 150) longOnes.push_back(paragraph);
  }
  ASSERT_EQ(longOnes.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].german);
    EXPECT_EQ(longOnes[i].text.german.rfind(cases[i].german, 0), 0u);
    EXPECT_EQ(Characters(longOnes[i].text.german), cases[i].germanLength);
    EXPECT_EQ(longOnes[i].text.italian.rfind(cases[i].italian, 0), 0u);
    EXPECT_EQ(Characters(longOnes[i].text.italian), cases[i].italianLength);
    EXPECT_EQ(longOnes[i].height, cases[i].height);
  }
}

// Two categories of two sub-categories each: four sub-category sums, the
// category sums adding their own two, the works total adding the categories.
TEST_F(AnnexWorkbookTest, SubCategorySumsAddUpThroughCategoriesToTheWorksTotal) {
  for (const char* category : {"01", "02"}) {
    const std::string c = category;
    Text(c, "KAT " + c);
    for (const char* sub : {"01", "02"}) {
      const std::string s = c + "." + sub;
      Text(s, "Sub " + s);
      Text(s + ".01", "Gruppe " + s);
      Text(s + ".01.01", "Pos " + s, "", "m", 1);
      Put(s + ".01.01", 1, {"=1"});
    }
  }
  const AnnexResult result = BuildAnnex({});
  SetSuppressTrailingZeros(false);
  const sheet::Sheet& de = SheetOf(result, true);
  std::vector<std::string> subs, categories;
  int works = 0;
  // Scans column C from row 1 and keeps the 1-based row of each total by its label prefix.
  for (int row = 1; row <= de.RowCount(); ++row) {
    const std::string text = TextAt(de, "C" + std::to_string(row));
    if (text.rfind("Gesamt Sub", 0) == 0) subs.push_back(std::to_string(row));
    if (text.rfind("Gesamt KAT", 0) == 0) categories.push_back(std::to_string(row));
    if (text.rfind("Summe Arbeiten", 0) == 0) works = row;
  }
  ASSERT_EQ(subs.size(), 4u);
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(FormulaAt(de, "G" + categories[0]), "G" + subs[0] + "+G" + subs[1]);
  EXPECT_EQ(FormulaAt(de, "G" + categories[1]), "G" + subs[2] + "+G" + subs[3]);
  EXPECT_EQ(FormulaAt(de, "G" + std::to_string(works)), "G" + categories[0] + "+G" + categories[1]);
  // Each sub-category sum covers the rows after its own heading.
  EXPECT_EQ(FormulaAt(de, "G" + subs[1]), "SUM(G" + std::to_string(std::stoi(subs[0]) + 3) + ":G" +
                                              std::to_string(std::stoi(subs[1]) - 1) + ")");
  // No safety position: its total is 0, not a sum over no rows.
  const int safety = RowOf(de, "Gesamtbetrag der Sicherheitsmaßnahmen");
  EXPECT_TRUE(FormulaAt(de, "G" + std::to_string(safety)).empty());
  EXPECT_EQ(NumberAt(de, "G" + std::to_string(safety)), 0);
}

TEST_F(AnnexWorkbookTest, EmptyVariantGivesTheItalianHeadAloneAndSaysSo) {
  // Without SmallProject the variant holds no position: only the Italian sheet is written, its 7
  // rows ending with the column heads.
  const AnnexResult result = BuildAnnex({});
  SetSuppressTrailingZeros(false);
  EXPECT_TRUE(result.noPosition);
  ASSERT_EQ(result.workbook.SheetCount(), 1);
  const sheet::Sheet& it = result.workbook.SheetAt(0);
  EXPECT_EQ(it.Name(), "Allegato C1");
  EXPECT_EQ(TextAt(it, "A5"), "Codice CIG:");
  EXPECT_EQ(it.RowCount(), 7);
  // The empty variant is reported as a status text through the fixture's scripted interaction.
  const auto status = ui_.Texts(ScriptedInteraction::Kind::Status);
  EXPECT_NE(std::find(status.begin(), status.end(), "Keine Position gefunden"), status.end());
}

}  // namespace
}  // namespace valmor::testing
