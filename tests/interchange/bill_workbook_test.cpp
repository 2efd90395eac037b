// The tender workbook as built in memory: the places of its texts, values
// and formulas, with the shown results of the formulas.
#include "interchange/bill_workbook.h"

#include <gtest/gtest.h>

#include <fstream>

#include "bill_fixture.h"
#include "interchange/workbook_formats.h"

namespace valmor::testing {
namespace {

using interchange::BillOptions;
using interchange::BillResult;

// True when the first sheet has a merge equal to `range`; a name that does not parse never
// matches.
bool Merged(const BillResult& result, const std::string& range) {
  const auto wanted = sheet::ParseRangeName(range);
  for (const auto& merge : result.workbook.SheetAt(0).Merges()) {
    if (wanted && merge == *wanted) return true;
  }
  return false;
}

// The A1 name gives a zero-based row and column for StyleAt; the name must parse, because `at` is
// dereferenced.
const sheet::CellStyle& StyleOf(const BillResult& result, const std::string& name) {
  const auto at = sheet::ParseCellName(name);
  return result.workbook.StyleAt(result.workbook.SheetAt(0), at->row, at->column);
}

TEST_F(BillWorkbookTest, CoverOfferFormAndHeaderStandWhereTheOfferImportLooks) {
  SmallProject();
  // Default options: German texts, prices filled in and no password.
  const BillResult result = Build({});
  const sheet::Sheet& sheet = result.workbook.SheetAt(0);
  EXPECT_EQ(sheet.Name(), "Verzeichnis-Elenco");
  EXPECT_EQ(sheet.defaultFontSize, 8);
  EXPECT_EQ(TextAt(result, "A16"), "Lavori di prova");
  EXPECT_EQ(TextAt(result, "A18"), "Probearbeiten");
  EXPECT_EQ(TextAt(result, "A26"), "LISTA DELLE CATEGORIE DI LAVORI E FORNITURE - (TESTO BREVE)");
  // A40 shows the fixture's date in day.month.year form. A41 shows the project code as text with
  // format '@', so its leading zero survives.
  EXPECT_EQ(TextAt(result, "A40"), "04.03.2025");
  EXPECT_EQ(TextAt(result, "A41"), "0815");
  EXPECT_EQ(StyleOf(result, "A41").numberFormat, "@");
  EXPECT_TRUE(Merged(result, "A16:G16"));
  EXPECT_TRUE(Merged(result, "B44:F44"));
  EXPECT_EQ(TextAt(result, "A51"), "Beilage 3 -  Verzeichnis der Arbeiten und der Lieferungen");
  EXPECT_EQ(TextAt(result, "A53"), "Angebotsformular");
  EXPECT_EQ(TextAt(result, "B63"), "£");
  EXPECT_EQ(StyleOf(result, "B63").font.name, "Wingdings 2");
  // The underlined word of the lump-sum note is a run of its own.
  const auto& runs = At(result, "A69")->Runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].text, "Pauschalvergütung");
  EXPECT_TRUE(runs[1].font.underline && runs[1].font.bold && runs[1].font.italic);
  EXPECT_EQ(TextAt(result, "B78"), "Kode");
  EXPECT_EQ(TextAt(result, "D78"), "Maß- einheit");
  // Page settings count from zero: title row 77 is header row 78, repeated on each printed page,
  // and the print area covers columns A to G.
  EXPECT_EQ(sheet.page.printTitleRows, std::make_pair(77, 77));
  EXPECT_EQ(sheet.page.rowBreaks, std::vector<int>{49});
  EXPECT_EQ(sheet.page.printArea, sheet::CellRange::Columns(0, 6));
  EXPECT_EQ(sheet.ColumnWidth(2), 30);
  EXPECT_EQ(sheet.ColumnWidth(24), 83);
  // No password was given, so the sheet stays unprotected.
  EXPECT_FALSE(sheet.protection.on);
}

TEST_F(BillWorkbookTest, PositionsHeadingsAndCategorySums) {
  SmallProject();
  const BillResult result = Build({});
  // Headings of the three levels above the first position.
  EXPECT_EQ(TextAt(result, "B79"), "01.00.00.00");
  EXPECT_EQ(TextAt(result, "C79"), "ERDARBEITEN");
  EXPECT_EQ(TextAt(result, "C81"), "Baugrube");
  // The project price lies above the catalogue's: "+".
  EXPECT_EQ(NumberAt(result, "A82"), 1);
  EXPECT_EQ(TextAt(result, "B82"), "+01.01.01.01");
  EXPECT_EQ(TextAt(result, "D82"), "m³");
  EXPECT_EQ(NumberAt(result, "E82"), 10);
  EXPECT_EQ(NumberAt(result, "F82"), 12);
  // The amount is a formula over quantity and price, 10 × 12 = 120, so a price the bidder types
  // into the unlocked F82 recomputes the locked G82.
  EXPECT_EQ(FormulaAt(result, "G82"), "E82*F82");
  EXPECT_EQ(NumberAt(result, "G82"), 120);
  EXPECT_FALSE(StyleOf(result, "F82").locked);
  EXPECT_TRUE(StyleOf(result, "G82").locked);
  EXPECT_EQ(StyleOf(result, "A82").bottom, sheet::BorderLine::Thin);
  EXPECT_EQ(StyleOf(result, "F82").numberFormat, interchange::kMoneyFormat);
  // A text beginning with "=" stays a text.
  const sheet::Cell* text = At(result, "C83");
  EXPECT_EQ(text->kind, sheet::CellKind::Text);
  EXPECT_EQ(text->text, "=SUMME(A1:A2) bleibt Text");
  EXPECT_TRUE(text->Formula().empty());
  // The position of quantity 0 is left out.
  EXPECT_EQ(TextAt(result, "C84"), "SUMME HAUPTKATEGORIE 01");
  EXPECT_EQ(FormulaAt(result, "G84"), "SUM(G79:G83)");
  EXPECT_EQ(NumberAt(result, "G84"), 135);
  EXPECT_EQ(StyleOf(result, "A84").bottom, sheet::BorderLine::Double);
  EXPECT_EQ(TextAt(result, "B86"), "02.00.00.00");
  // The safety position among its category: label, code above its text,
  // price and amount as locked values.
  EXPECT_EQ(TextAt(result, "B90"), "SIC 1");
  EXPECT_EQ(TextAt(result, "C90"), "02.01.01.02\nGerüst");
  EXPECT_EQ(NumberAt(result, "F90"), 100);
  EXPECT_TRUE(StyleOf(result, "F90").locked);
  EXPECT_TRUE(FormulaAt(result, "G90").empty());
  EXPECT_EQ(NumberAt(result, "G90"), 100);
  // Category 02 sums the ordinary 2 × 250 = 500 and the safety 100, giving 600.
  EXPECT_EQ(FormulaAt(result, "G91"), "SUM(G86:G90)");
  EXPECT_EQ(NumberAt(result, "G91"), 600);
  // Four positions are written: the three with a quantity plus the safety one. The zero-quantity
  // position does not count.
  EXPECT_EQ(result.positionRows, 4);
}

TEST_F(BillWorkbookTest, TotalsAndSummaryFormulas) {
  SmallProject();
  const BillResult result = Build({});
  EXPECT_EQ(TextAt(result, "C93"), "BETRAG DER ARBEITEN OHNE SICHERHEITSKOSTEN");
  // -G95 + G84 + G91 = -100 + 135 + 600 = 635: the safety amount, which is counted inside category
  // 02, is taken off again.
  EXPECT_EQ(FormulaAt(result, "G93"), "-G95+G84+G91");
  EXPECT_EQ(NumberAt(result, "G93"), 635);
  EXPECT_EQ(NumberAt(result, "G95"), 100);
  EXPECT_EQ(TextAt(result, "B97"), "ZUSAMMENFASSUNG");
  EXPECT_TRUE(Merged(result, "B97:G98"));
  // G102 is the bidder's unlocked entry, 0 here, so G105 = 635 + 0. G108 holds the project total
  // 635, so G109 = -(1 - 635/635) = 0, and G115 adds the safety back: 100 + 635 = 735.
  const struct {
    const char* cell;
    const char* formula;
    double shown;
  } formulas[] = {{"G99", "-G95+G84+G91", 635}, {"G105", "G99+G102", 635},
                  {"G109", "-(1-(G105/G108))", 0}, {"G112", "G95", 100},
                  {"G115", "G95+G105", 735}};
  for (const auto& f : formulas) {
    EXPECT_EQ(FormulaAt(result, f.cell), f.formula) << f.cell;
    EXPECT_NEAR(NumberAt(result, f.cell), f.shown, 1e-9) << f.cell;
  }
  EXPECT_EQ(NumberAt(result, "G102"), 0);
  EXPECT_FALSE(StyleOf(result, "G102").locked);
  EXPECT_EQ(NumberAt(result, "G108"), 635);
  EXPECT_EQ(StyleOf(result, "G109").numberFormat, interchange::kPercentFormat);
  for (const char* range : {"B99:D101", "E99:F101", "G99:G101", "B108:D111", "E110:G111"}) {
    EXPECT_TRUE(Merged(result, range)) << range;
  }
  EXPECT_EQ(StyleOf(result, "B99").left, sheet::BorderLine::Thin);
  // A single rule sits on zero-based (108, 6), which is G109: it gives a red bold font when the
  // percentage is greater than its operand.
  const auto& rules = result.workbook.SheetAt(0).conditionalFormats;
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].range, (sheet::CellRange{108, 6, 108, 6}));
  EXPECT_EQ(rules[0].comparison, sheet::Comparison::Greater);
  EXPECT_EQ(rules[0].fontColor, 0xFF0000u);
  EXPECT_TRUE(rules[0].bold);
  // Signatures five rows below the last box, then the notes.
  EXPECT_TRUE(TextAt(result, "A122").starts_with("Datum"));
  EXPECT_TRUE(TextAt(result, "A122").ends_with("des einzelnen Unternehmens"));
  EXPECT_EQ(TextAt(result, "A135"), "N.B.:");
  EXPECT_TRUE(TextAt(result, "A136").starts_with(
      "Leserliche und vollständige Unterschrift des Vertreters und Stempel des Bieters."));
  EXPECT_EQ(TextAt(result, "A138"),
            "Für das Verzeichnis ist die Stempelgebühr nach Gesetz zu entrichten.");
}

TEST_F(BillWorkbookTest, ItalianTextsThroughout) {
  SmallProject();
  BillOptions options;
  // Italian switches the fixed texts as well as the category and position texts, which come from
  // each code's second text.
  options.language = Language::Italian;
  const BillResult result = Build(options);
  EXPECT_EQ(TextAt(result, "A51"), "Allegato 3 - lista delle lavorazioni e forniture");
  EXPECT_EQ(TextAt(result, "B78"), "Codice Art.");
  EXPECT_EQ(TextAt(result, "C79"), "MOVIMENTI DI TERRA");
  EXPECT_EQ(TextAt(result, "C82"), "Scavo in terreno");
  EXPECT_EQ(TextAt(result, "C84"), "SOMMA CATEGORIA PRINCIPALE 01");
  EXPECT_EQ(TextAt(result, "C93"), "IMPORTO DEI LAVORI AL NETTO DEGLI ONERI DI SICUREZZA");
  EXPECT_EQ(TextAt(result, "B97"), "RIEPILOGO");
  EXPECT_EQ(TextAt(result, "E110"), "LETTERE");
  EXPECT_EQ(TextAt(result, "A135"), "N.B.:");
  EXPECT_EQ(TextAt(result, "A138"), "La lista dovrà essere bollata ai sensi di legge.");
  const auto& runs = At(result, "A69")->Runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].text, "\"a corpo\"");
}

TEST_F(BillWorkbookTest, SeparateSafetySectionKeepsTheNetAmountOfTheOrdinaryPositions) {
  SmallProject();
  BillOptions options;
  options.safetySeparate = true;
  // The safety position leaves category 02 for its own section after the category sums. Category
  // 02 then covers rows 86 to 89 only, and everything from the totals on moves down three rows.
  const BillResult result = Build(options);
  EXPECT_EQ(FormulaAt(result, "G90"), "SUM(G86:G89)");
  EXPECT_EQ(NumberAt(result, "G90"), 500);
  EXPECT_EQ(TextAt(result, "B92"), "SIC");
  EXPECT_EQ(TextAt(result, "C92"), "Kosten für die Sicherheitskosten");
  // A93 = 4 because the running number goes on after the three ordinary positions.
  EXPECT_EQ(NumberAt(result, "A93"), 4);
  EXPECT_EQ(TextAt(result, "B93"), "SIC 1");
  EXPECT_EQ(TextAt(result, "C93"), "02.01.01.02\nGerüst");
  EXPECT_EQ(NumberAt(result, "G93"), 100);
  EXPECT_EQ(TextAt(result, "C94"), "SUMME KOSTEN FÜR SICHERHEITSKOSTEN");
  EXPECT_EQ(FormulaAt(result, "G94"), "SUM(G93:G93)");
  // Traced: -100 + 135 + 500 + 100 = 635.
  EXPECT_EQ(FormulaAt(result, "G96"), "-G98+G84+G90+G94");
  // 120 + 15 + 500: the ordinary positions alone.
  EXPECT_EQ(NumberAt(result, "G96"), 635);
  EXPECT_EQ(NumberAt(result, "G98"), 100);
}

TEST_F(BillWorkbookTest, WithoutPricesTheBidderFillsColumnF) {
  SmallProject();
  BillOptions options;
  options.withPrices = false;
  options.password = "geheim";
  const BillResult result = Build(options);
  // Ordinary prices stay empty and unlocked, so G82 = 10 × empty shows 0 until the bidder types a
  // price.
  EXPECT_EQ(At(result, "F82")->kind, sheet::CellKind::Empty);
  EXPECT_FALSE(StyleOf(result, "F82").locked);
  EXPECT_EQ(FormulaAt(result, "G82"), "E82*F82");
  EXPECT_EQ(NumberAt(result, "G82"), 0);
  // The safety position keeps its price; the tender sum is the project's.
  EXPECT_EQ(NumberAt(result, "F90"), 100);
  EXPECT_EQ(NumberAt(result, "G108"), 635);
  // Every ordinary amount is 0, and the safety 100 cancels out in -G95 + G84 + G91, so G105 is 0.
  // G108 keeps the project's 635, so G109 = -(1 - 0/635) = -1.
  EXPECT_EQ(NumberAt(result, "G109"), -1);
  const sheet::Sheet& sheet = result.workbook.SheetAt(0);
  EXPECT_TRUE(sheet.protection.on);
  EXPECT_EQ(sheet.protection.password, "geheim");
}

TEST_F(BillWorkbookTest, RenumberingCountsHeadingsPositionsAndSuffixLetters) {
  // The source codes start at 03 with gaps at every level, and 09a and 09b share the base 09, so
  // the renumbering has gaps to close and letters to carry.
  Text("03", "DREI");
  Text("03.02", "Zwei");
  Text("03.02.05", "Fünf");
  Text("03.02.05.07", "Sieben", "", "m", 1);
  Text("03.02.05.09", "Basis");
  Text("03.02.05.09a", "Erste", "", "m", 1);
  Text("03.02.05.09b", "Zweite", "", "m", 1);
  Text("03.04", "Vier");
  Text("03.04.01", "Eins");
  Text("03.04.01.02", "Andere", "", "m", 1);
  Text("05", "FÜNF");
  Text("05.01", "Eins");
  Text("05.01.01", "Eins");
  Text("05.01.01.01", "Letzte", "", "m", 1);
  for (const char* code :
       {"03.02.05.07", "03.02.05.09a", "03.02.05.09b", "03.04.01.02", "05.01.01.01"}) {
    Put(code, 1, {"=1"});
  }
  BillOptions options;
  options.renumber = true;
  const BillResult result = Build(options);
  // Expected from row 79 on: 03 becomes 01 and 05 becomes 02, and each level counts from 01 under
  // its parent. The base 09 becomes 02, its lettered positions become 02A and 02B, and an empty
  // row separates the categories.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"01.00.00.00", "DREI"},        {"01.01.00.00", "Zwei"},
      {"01.01.01.00", "Fünf"},        {"01.01.01.01", "Sieben"},
      {"01.01.01.02", "Basis"},       {"01.01.01.02A", "Erste"},
      {"01.01.01.02B", "Zweite"},     {"01.02.00.00", "Vier"},
      {"01.02.01.00", "Eins"},        {"01.02.01.01", "Andere"},
      {"", "SUMME HAUPTKATEGORIE 01"}, {"", ""},
      {"02.00.00.00", "FÜNF"},        {"02.01.00.00", "Eins"},
      {"02.01.01.00", "Eins"},        {"02.01.01.01", "Letzte"},
      {"", "SUMME HAUPTKATEGORIE 02"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const std::string row = std::to_string(79 + i);
    EXPECT_EQ(TextAt(result, "B" + row), expected[i].first) << row;
    EXPECT_EQ(TextAt(result, "C" + row), expected[i].second) << row;
  }
}

TEST_F(BillWorkbookTest, Categories98And99OnlyWhenAskedInTheirStructure) {
  // Main categories 97, 98 and 99 each get one position with quantity 1.
  for (const char* code : {"97.01.01.01", "98.01.01.01", "99.01.01.01"}) {
    Text(code, std::string("Position ") + code, "", "m", 1);
    Put(code, 1, {"=1"});
  }
  BillOptions options;
  // By default only the position in 97 is written; the flag adds those in 98 and 99.
  EXPECT_EQ(Build(options).positionRows, 1);
  options.include98_99 = true;
  EXPECT_EQ(Build(options).positionRows, 3);

  // Under a structure whose main category has three digits, the exclusion does not apply: three
  // positions are written with the flag off.
  UseStructure("4  SN3SN2SN2SN2");
  for (const char* code : {"097.01.01.01", "098.01.01.01", "099.01.01.01"}) {
    Text(code, "Position", "", "m", 1);
    Put(code, 1, {"=1"});
  }
  options.include98_99 = false;
  EXPECT_EQ(Build(options).positionRows, 3);
}

TEST_F(BillWorkbookTest, FewerLevelsNoHeadingRepeatsThePosition) {
  // With three levels, headings exist only for levels 1 and 2, so the position stands on row 81
  // with its category sum directly below it.
  UseStructure("3M0SN2sN2sN2");
  Text("01", "KATEGORIE");
  Text("01.02", "Gruppe");
  Text("01.02.03", "Die Position", "", "m", 4);
  Put("01.02.03", 4, {"=2"});
  const BillResult result = Build({});
  EXPECT_EQ(TextAt(result, "C79"), "KATEGORIE");
  EXPECT_EQ(TextAt(result, "C80"), "Gruppe");
  EXPECT_EQ(TextAt(result, "C81"), "Die Position");
  EXPECT_EQ(NumberAt(result, "A81"), 1);
  EXPECT_EQ(TextAt(result, "C82"), "SUMME HAUPTKATEGORIE 01");
}

TEST_F(BillWorkbookTest, EmptyVariantKeepsCoverAndOfferFormAndSaysSo) {
  // Only a preliminary-notes file with CRLF line ends is written; there are no positions.
  std::ofstream(project_ / "vorb_leist_ge.txt", std::ios::binary) << "Zeile 1\r\nZeile 2";
  const BillResult result = Build({});
  // With no positions, the result flags it, the status line reports it and exactly one beep
  // sounds.
  EXPECT_TRUE(result.noPosition);
  EXPECT_EQ(ui_.StatusText(), "Keine Position gefunden");
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Beep).size(), 1u);
  // No totals block is written; RowOf gives 0 when no row's column C starts with the text.
  EXPECT_EQ(RowOf(result, "BETRAG DER ARBEITEN"), 0);
  EXPECT_EQ(TextAt(result, "A26"), "LISTA DELLE CATEGORIE DI LAVORI E FORNITURE - (TESTO BREVE)");
  // B44 gets the heading, an empty line and the file's lines with CRLF turned into '\n'. Row 44
  // (index 43) is made taller than 30 so they show.
  EXPECT_EQ(TextAt(result, "B44"), "Vorbemerkung\n\nZeile 1\nZeile 2");
  EXPECT_GT(*result.workbook.SheetAt(0).RowHeight(43), 30);
}

TEST_F(BillWorkbookTest, StatusShowsEachCodeAsItIsWritten) {
  SmallProject();
  Build({});
  const auto status = ui_.Texts(ScriptedInteraction::Kind::Status);
  // Each position's code appears as a status text while it is written, for example 02.01.01.01.
  EXPECT_NE(std::find(status.begin(), status.end(), "02.01.01.01"), status.end());
  EXPECT_GT(ui_.PendingMessageRuns(), 0);
}

}  // namespace
}  // namespace valmor::testing
