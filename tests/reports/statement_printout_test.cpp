// The progress statement document laid out from a computed statement made in
// the test: the three formats in both languages, categories and their
// totals, the article column, the totals chain, the final statement's
// attestation, the closing and the file names.
#include "reports/statement_printout.h"

#include <gtest/gtest.h>

#include "estimate/estimate_fixture.h"
#include "foundation/active_code_structure.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

using accounting::StatementPosition;
using accounting::StatementResult;

// Plain and vertical columns sum to 170 and bilingual ones to 257. Only the bilingual printout
// carries "\lndscpsxn". The columns must fill the width exactly, and each keeps a description
// column wider than 30.
TEST(StatementLayout, ColumnsFillTheBodyInEveryFormat) {
  LayoutSettings settings(StatementLayoutFamily());
  ApproximateFontMetrics metrics;
  struct Case {
    StatementFormat format;
    int width;
    bool german;  // a German description column of its own
  } cases[] = {{StatementFormat::kPlain, 170, false},
               {StatementFormat::kBilingual, 257, true},
               {StatementFormat::kVertical, 170, false}};
  for (const Case& c : cases) {
    const StatementLayout layout = BuildStatementLayout(settings, metrics, c.format);
    int sum = 0;
    for (int width : layout.columns) sum += width;
    EXPECT_EQ(sum, c.width) << static_cast<int>(c.format);
    EXPECT_EQ(layout.Has(kStmtDescriptionGerman), c.german);
    EXPECT_GT(layout.columns[kStmtDescription], 30);
  }
  // A formula font too large for the page still leaves the descriptions room.
  settings.SetFont("formulefn", {"Arial", 40});
  const StatementLayout huge = BuildStatementLayout(settings, metrics, StatementFormat::kBilingual);
  int sum = 0;
  for (int width : huge.columns) sum += width;
  // The sum may then fall short of 257, but the German description still keeps at least 30.
  EXPECT_LE(sum, 257);
  EXPECT_GE(huge.columns[kStmtDescriptionGerman], 30);
}

// Builds a computed statement by hand: four rows in categories 01, 02 and safety, with a totals
// chain, printed through Print.
class StatementPrintoutTest : public estimate::EstimateTest {
 protected:
  void SetUp() override {
    EstimateTest::SetUp();
    Text("01", "Erdarbeiten", "Scavi", "", 0);
    Text("01.01.01.01", "Aushub von Hand", "Scavo a mano", "m3", 10);
    Text("02", "Mauerwerk", "Murature", "", 0);
    Text("02.01.01.01", "Ziegelmauer", "Muratura in mattoni", "m2", 50);
    Text("09.01.01.01", "Bauzaun", "Recinzione", "m", 5);
    heading_.placeGerman = "Lana";
    heading_.placeItalian = "Lana I";
    // Two rows of category 01 (the second a new price), one of 02, one
    // safety row; amounts in euro.
    Row("01.01.01.01", 3, 10, 30);
    // The new price number prints as "NP 4".
    Row("01.01.01.02", 1, 12.5, 12.5).newPriceNumber = 4;
    Row("02.01.01.01", 2, 50, 100);
    // A row without a category is printed under the safety heading by its key, in capitals as "SIC
    // 1", after its code and text.
    StatementPosition& safety = Row("09.01.01.01", 4, 5, 20);
    safety.key = "sic 1";
    safety.safetyNumber = 1;
    safety.category.clear();
    result_.lastDate = {2024, 3, 15};
    accounting::TotalsInput in;
    in.statement = 2;
    in.listedWork = 162.5;
    in.listedSafety = 20;
    // 162.5 is all four amounts, 30 + 12.5 + 100 + 20. The safety 20 is given again alone.
    in.earlier = {{100, 0, 0, true}};
    result_.totals = accounting::BuildTotalsChain(in);
  }
  // shownAmounts grows alongside the rows, so amount i belongs to row i. The returned reference is
  // only valid until the next Row call, since emplace_back may reallocate the vector.
  StatementPosition& Row(const std::string& code, double quantity, double price, double amount) {
    StatementPosition row;
    row.code = CodeToStorage(code);
    row.key = row.code;
    row.category = TruncateCode(row.code, 1, CodeForm::kStorage);
    row.quantity = quantity;
    row.unitPrice = price;
    row.amount = amount;
    result_.shownAmounts.push_back(amount);
    return result_.positions.rows.emplace_back(row);
  }
  // Each call prints with fresh layout settings and a bilingual title language. Only the options
  // and the fixture's result vary.
  std::string Print(const TStatementPrintOptions& o) {
    TStatementPrintSource source{texts_,
                                 heading_,
                                 LayoutSettings(StatementLayoutFamily()),
                                 metrics_,
                                 TitleLanguage::Bilingual,
                                 insurance_,
                                 {}};
    return BuildStatementPrintout(result_, o, source).Bytes();
  }
  static TStatementPrintOptions Options(StatementFormat format, Language language) {
    TStatementPrintOptions o;
    o.statement = 2;
    o.format = format;
    o.language = language;
    return o;
  }

  StatementResult result_;
  ProjectHeading heading_;
  Insurance insurance_{"INAIL Bozen", "4711", {2023, 1, 2}};
  ApproximateFontMetrics metrics_;
};

bool Holds(const std::string& bytes, const std::string& utf8) {
  return bytes.find(RtfBytes(utf8)) != std::string::npos;
}

TEST_F(StatementPrintoutTest, FormatsAndLanguages) {
  struct Case {
    StatementFormat format;
    Language language;
    std::vector<std::string> expected;
    std::vector<std::string> absent;
  } cases[] = {
      {StatementFormat::kVertical,
       Language::German,
       {"Baufortschritt Nr. 2 bis einschließlich 15.03.2024", "GESAMT KATEGORIE 01",
        "GESAMT KATEGORIE 02", "Erdarbeiten", "Sicherheitsmaßnahmen", "SUMME SICHERHEITSKOSTEN ",
        "Aushub von Hand", "NP 4", "SIC 1", "09.01.01.01 Bauzaun",
        "Summe der ausgeführten Arbeiten nach Aufmaß, Baufortschritt 2", "Lana, am 15.03.2024",
        "BAUFIRMA", "BAULEITUNG", "Artikel der Preisverzeichn.", "\\trowd"},
       {"TOTALE CATEGORIA", "Scavo a mano", "Lana I", "\\lndscpsxn"}},
      {StatementFormat::kPlain,
       Language::Italian,
       {"TOTALE CATEGORIA 01", "Spese di sicurezza", "SOMMA SPESE DI SICUREZZA ", "Scavo a mano",
        "Totale dei lavori eseguiti, S.A.L. 2", "Lana I, lì ", "IMPRESA",
        "IL DIRETTORE DEI LAVORI"},
       {"GESAMT KATEGORIE", "Aushub von Hand", "\\trowd", "\\lndscpsxn"}},
      {StatementFormat::kBilingual,
       Language::German,
       {"GESAMT KATEGORIE 01", "TOTALE CATEGORIA 01", "Scavo a mano", "Aushub von Hand",
        "Totale dei lavori eseguiti, S.A.L. 2",
        "Summe der ausgeführten Arbeiten nach Aufmaß, Baufortschritt 2", "Lana I/Lana, am/lì ",
        "IMPRESA / BAUFIRMA", "\\lndscpsxn", "IMPORTO - BETRAG"},
       {}},
  };
  for (const Case& c : cases) {
    const std::string bytes = Print(Options(c.format, c.language));
    const int format = static_cast<int>(c.format);
    for (const std::string& e : c.expected) EXPECT_TRUE(Holds(bytes, e)) << format << " " << e;
    for (const std::string& a : c.absent) EXPECT_FALSE(Holds(bytes, a)) << format << " " << a;
    // Every format ends with the same closing "\par }" line.
    EXPECT_TRUE(bytes.ends_with("\\par }\r\n")) << format;
    // o.final is left unset by Options.
    EXPECT_FALSE(Holds(bytes, "Es wird bestätigt")) << "only the final statement attests";
  }
}

TEST_F(StatementPrintoutTest, LongDescriptionsKeepToTheirColumnWithoutTable) {
  const std::string italian =
      "Muratura in mattoni pieni di laterizio, spessore una testa, con malta bastarda";
  Text("02.01.01.03", "Ziegelmauer", italian, "m2", 50);
  Row("02.01.01.03", 2, 50, 100);
  // Without table the text breaks into lines under the description, the
  // figures after its last line; a table cell wraps it by itself.
  const std::string plain = Print(Options(StatementFormat::kPlain, Language::Italian));
  // Without a table the long text is broken into lines, so it never appears in one piece.
  EXPECT_FALSE(Holds(plain, italian));
  const std::size_t at = plain.find("02.01.01.03\\tab ");
  ASSERT_NE(at, std::string::npos);
  std::string row = plain.substr(at, plain.find("\\par", at) - at);
  EXPECT_NE(row.find("\\line\\tab \\tab "), std::string::npos) << row;
  // Each line break and its two tabs are replaced with a space, rebuilding the text, so the
  // figures can be checked after its last line.
  for (std::size_t p; (p = row.find("\\line\\tab \\tab ")) != std::string::npos;)
    row.replace(p, std::string("\\line\\tab \\tab ").size(), " ");
  EXPECT_NE(row.find(italian + "\\tab 2,00\\tab 50,00\\tab 100,00"), std::string::npos) << row;
  const std::string vertical = Print(Options(StatementFormat::kVertical, Language::Italian));
  EXPECT_TRUE(Holds(vertical, italian));
  // Short texts stay as they are.
  EXPECT_TRUE(Holds(plain, "Scavo a mano\\tab "));
}

TEST_F(StatementPrintoutTest, RowsAreNumberedAndCategoryTotalsSumTheirRows) {
  const std::string bytes = Print(Options(StatementFormat::kVertical, Language::German));
  // Category 01: 30,00 + 12,50; category 02: 100,00; safety 20,00.
  for (const char* total : {"42,50", "100,00", "20,00"}) {
    EXPECT_TRUE(Holds(bytes, std::string(total) + "\\cell")) << total;
  }
  // Each search starts where the last number was found, so the rows must be numbered in order.
  std::size_t at = 0;
  for (const char* number : {"1\\cell", "2\\cell", "3\\cell", "4\\cell"}) {
    const std::size_t found = bytes.find(number, at);
    ASSERT_NE(found, std::string::npos) << number;
    at = found;
  }
  // Categories in order, each total before the next heading.
  const auto pos = [&](const std::string& text) { return bytes.find(RtfBytes(text)); };
  EXPECT_LT(pos("GESAMT KATEGORIE 01"), pos("Mauerwerk"));
  EXPECT_LT(pos("GESAMT KATEGORIE 02"), pos("Sicherheitsmaßnahmen"));
  EXPECT_LT(pos("SUMME SICHERHEITSKOSTEN"), pos("Summe der ausgeführten"));
}

TEST_F(StatementPrintoutTest, NewPriceCodeOptionAndLire) {
  TStatementPrintOptions o = Options(StatementFormat::kVertical, Language::German);
  o.newPriceCodes = true;
  EXPECT_TRUE(Holds(Print(o), "01.01.01.02 NP 4"));
  // Lire: the figures as computed in lire, without decimals.
  for (double& a : result_.shownAmounts) a *= 1000;
  result_.positions.storeEuro = false;
  o.euro = false;
  const std::string lire = Print(o);
  EXPECT_TRUE(Holds(lire, "30.000\\cell")) << "amounts without decimals";
  EXPECT_TRUE(Holds(lire, "Lire"));
  // Bilingual shows euro even when euro is off, and vertical does not.
  EXPECT_TRUE(StatementShowsEuro(StatementFormat::kBilingual, false));
  EXPECT_FALSE(StatementShowsEuro(StatementFormat::kVertical, false));
}

TEST_F(StatementPrintoutTest, FinalStatementAttestsTheInsurance) {
  TStatementPrintOptions o = Options(StatementFormat::kBilingual, Language::German);
  o.final = true;
  const std::string bytes = Print(o);
  for (const char* e :
       {"Endstand bis einschließlich 15.03.2024", "Stato finale a tutto il 15/03/2024",
        "versichert hat bei INAIL Bozen unter Police Nr. 4711 am 02.01.2023",
        "ha assicurato i suoi operai presso INAIL Bozen con polizza n. 4711 in data "}) {
    EXPECT_TRUE(Holds(bytes, e)) << e;
  }
}

TEST_F(StatementPrintoutTest, NoNegativeZeroAndTheDocumentDate) {
  // A category whose rows cancel out prints a plain zero.
  result_.positions.rows.resize(2);
  result_.shownAmounts = {-0.1 - 0.2, 0.3};
  result_.positions.rows[0].category = result_.positions.rows[1].category;
  result_.totals = accounting::BuildTotalsChain({});
  TStatementPrintOptions o = Options(StatementFormat::kVertical, Language::German);
  // The document date replaces the last date, 15.03.2024, in the closing.
  o.documentDate = {2024, 4, 1};
  const std::string bytes = Print(o);
  EXPECT_FALSE(Holds(bytes, "-0,00"));
  EXPECT_TRUE(Holds(bytes, "Lana, am 01.04.2024"));
}

TEST(StatementPrintoutName, ByDialogueLanguage) {
  // The file name follows the dialogue language.
  EXPECT_EQ(StatementPrintoutFileName(3, Language::German), "baufort3.rtf");
  EXPECT_EQ(StatementPrintoutFileName(3, Language::Italian), "sal3.rtf");
}

}  // namespace
}  // namespace valmor
