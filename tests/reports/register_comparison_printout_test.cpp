// The comparison table at the end of the register document, laid out from a
// comparison made in the test: its section after the closing line, the
// headings of the bilingual and the monolingual table (which the format
// without table uses too), the rows' figures and percentages, the print
// currency and a comparison that ended on an invalid filter.
#include <gtest/gtest.h>

#include "accounting/register_totals.h"
#include "estimate/estimate_fixture.h"
#include "foundation/active_code_structure.h"
#include "reports/comparison_layout.h"
#include "reports/comparison_printout.h"
#include "reports/register_printout.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

using accounting::RegisterComparison;
using accounting::RegisterComparisonRow;

// Fixture holding a register result for statement 2 with one empty section, a totals chain and a
// four-row comparison, plus the project heading and font metrics that Print hands to the printout
// builder.
class ComparisonPrintoutTest : public estimate::EstimateTest {
 protected:
  void SetUp() override {
    EstimateTest::SetUp();
    // Each Text call gives a code its German and Italian description and its unit; the
    // descriptions are what the table cells are checked for.
    Text("01.01.01.01", "Aushub von Hand", "Scavo a mano", "m3", 10);
    Text("09.01.01.01", "Bauzaun", "Recinzione", "m", 5);
    Text("05.01.01.01", "Stundenlohn", "Ora", "h", 7);
    heading_.placeGerman = "Lana";
    heading_.placeItalian = "Lana I";
    // An empty section for statement 2, so the register has a section to print before the
    // comparison is appended.
    accounting::RegisterSection section;
    section.statement = 2;
    result_.sections.push_back(section);
    result_.documentDate = {2024, 4, 30};
    accounting::TotalsInput in;
    in.statement = 2;
    // The chain is built from an input that sets only the statement, and no payments are appended,
    // so the register still reaches its net credit line.
    result_.totals = accounting::BuildTotalsChain(in);
    accounting::AppendPayments(result_.totals, {});

    RegisterComparison comparison;
    comparison.statement = 2;
    // Printed as 09/04/2024 in the Italian heading and as 09.04.2024 in the German one.
    comparison.date = {2024, 4, 9};
    // E = 100, X = 120; nothing executed of E = 10; a safety position; a new price.
    comparison.rows = {Row(1, "01.01.01.01", 100, 120, 20, true, 1000, 1200, 200, 120),
                       Row(2, "01.01.01.01", 10, 0, 10, false, 100, 0, 100, {}),
                       Row(3, "09.01.01.01", 1, 1, 0, true, 5, 5, 0, 100),
                       Row(4, "05.01.01.01", 0, 3, 3, true, 0, 21, 21, {})};
    comparison.rows[2].safetyNumber = 1;
    comparison.rows[3].newPriceNumber = 1;
    result_.comparison = comparison;
  }
  // The code goes through CodeToStorage like stored rows; an empty percent means the row prints no
  // percentage.
  static RegisterComparisonRow Row(int number, const std::string& code, double e, double x,
                                   double difference, bool positive, double eAmount, double xAmount,
                                   double amountDifference, std::optional<double> percent) {
    RegisterComparisonRow row;
    row.number = number;
    row.code = CodeToStorage(code);
    row.estimated = e;
    row.executed = x;
    row.difference = difference;
    row.positive = positive;
    row.estimatedAmount = eAmount;
    row.executedAmount = xAmount;
    row.amountDifference = amountDifference;
    row.percent = percent;
    return row;
  }
  // Always prints statement 2 with the statement layout keys and bilingual titles, and returns the
  // raw RTF bytes that the tests search.
  std::string Print(RegisterFormat format, Language language, bool newPriceCodes = false) {
    TStatementPrintSource source{texts_,
                                 heading_,
                                 LayoutSettings(StatementLayoutFamily()),
                                 metrics_,
                                 TitleLanguage::Bilingual,
                                 {},
                                 {}};
    TRegisterPrintOptions o;
    o.statement = 2;
    o.format = format;
    o.language = language;
    o.newPriceCodes = newPriceCodes;
    return BuildRegisterPrintout(result_, o, source).Bytes();
  }

  accounting::RegisterResult result_;
  ProjectHeading heading_;
  ApproximateFontMetrics metrics_;
};

// The expected text is converted with RtfBytes first, so accented letters such as À or Ä match
// their encoded form in the output.
bool Holds(const std::string& bytes, const std::string& utf8) {
  return bytes.find(RtfBytes(utf8)) != std::string::npos;
}

// The comparison's section, from its start to the end of the document.
std::string Table(const std::string& bytes) {
  // The trailing space after the 2 keeps this from also matching a heading for a statement number
  // that begins with 2.
  const std::size_t at = bytes.find("Vergleichaufstellung, Baufortschritt 2 ");
  // Backs up from the heading to the last "\sect" before it, so the part begins at the section
  // break; without a heading the part is empty and every expected text fails.
  return at == std::string::npos ? std::string() : bytes.substr(bytes.rfind("\\sect", at));
}

TEST_F(ComparisonPrintoutTest, HeadingsAndRowsInEachFormat) {
  struct Case {
    const char* name;
    RegisterFormat format;
    Language language;
    std::vector<std::string> expected;
    std::vector<std::string> absent;
  } cases[] = {
      {"bilingual",
       RegisterFormat::kBilingual,
       Language::German,
       {"Quadro comparativo di confronto, S.A.L. 2 \\tab \\tab Vergleichaufstellung, "
        "Baufortschritt 2 \\par ",
        "\\tab Pagina/Seite - \\chpgn\\par\\par ", "ARTICOLO POSITION", "QUANTITÀ MENGEN",
        "IMPORTI BETRÄGE", "N.\\par Nr.", "Articoli di elenco\\par Artikel d. Verzeichn.",
        "Descrizione Articolo\\par Position", "Stima originaria\\par Vorgesehene Menge",
        "SAL 2 al 09/04/2024\\par BFS 2 al 09.04.2024",
        "Differenza positiva\\par Positiver Unterschied",
        "Differenza negativa\\par Negativer Unterschied",
        "Scavo a mano\\par Aushub von Hand\\par\\qr Totale/Gesamt m3", "1.200,00\\par (120,00%)",
        "SIC 1", "09.01.01.01\\line Recinzione", "NP 1", "{\\qr 100,00\\cell"},
       {"Vorges. Menge"}},
      {"monolingual German",
       RegisterFormat::kMonolingual,
       Language::German,
       {"POSITION", "MENGEN", "BETRÄGE", "Artikel d. Verzeichn.", "Vorges. Menge",
        "Vorgesehene Menge", "BFS 2 am 09.04.2024", "BFS 2 al 09.04.2024", "Positiver Unterschied",
        "Aushub von Hand\\par\\qr Gesamt m3", "(120,00%)"},
       {"Scavo a mano", "QUANTITÀ", "Totale"}},
      {"without table: the monolingual table, landscape",
       RegisterFormat::kPlain,
       Language::Italian,
       {"ARTICOLO", "QUANTITÀ", "IMPORTI", "N.", "Articoli di elenco", "Stima originaria",
        "SAL 2 al 09/04/2024", "Differenza negativa", "Scavo a mano\\par\\qr Totale m3",
        "\\lndscpsxn", "\\trowd", "\\trpaddt57"},
       {"Aushub von Hand", "Gesamt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Print(c.format, c.language);
    // After the register's closing line, inside the document.
    const std::size_t closing = bytes.find(c.language == Language::Italian ? "Lana I, l" : "Lana");
    const std::size_t table = bytes.find("Vergleichaufstellung");
    ASSERT_NE(table, std::string::npos);
    // A section break must come before the heading, so the table opens a section of its own.
    EXPECT_LT(bytes.rfind("\\sect", table), table);
    EXPECT_LT(closing, table);
    // The document's last paragraph close comes after the heading, so the table sits inside the
    // document.
    EXPECT_GT(bytes.rfind("\\par }"), table);
    const std::string part = Table(bytes);
    for (const std::string& text : c.expected) EXPECT_TRUE(Holds(part, text)) << text;
    for (const std::string& text : c.absent) EXPECT_FALSE(Holds(part, text)) << text;
    // Only the row with both quantities above 0 and a percentage shows one:
    // 120 % and the safety position's 100 %.
    std::size_t percents = 0;
    // Each "%)" closes one printed percentage, so counting them counts the rows that show one.
    for (std::size_t at = part.find("%)"); at != std::string::npos; at = part.find("%)", at + 1))
      ++percents;
    EXPECT_EQ(percents, 2u);
    // Zero differences must print without a minus sign.
    EXPECT_FALSE(Holds(part, "-0,00"));
  }
}

// In each group the cells run estimated, executed, positive, negative: 10, 0, empty, 10 for the
// quantities and 100, 0, empty, 100 for the amounts.
TEST_F(ComparisonPrintoutTest, DifferencesStandInTheirColumns) {
  const std::string part = Table(Print(RegisterFormat::kMonolingual, Language::German));
  // Nothing executed of E = 10: 10,00 under "negative" for the quantity and
  // the amount, the positive cells empty.
  EXPECT_TRUE(Holds(part,
                    "{\\qr 10,00\\cell \r\n}{\\qr 0,00\\cell \r\n}{\\qr \\cell \r\n}"
                    "{\\qr 10,00\\cell \r\n}{\\qr 100,00\\cell \r\n}{\\qr 0,00\\cell \r\n}"
                    "{\\qr \\cell \r\n}{\\qr 100,00\\cell"))
      << part;
}

TEST_F(ComparisonPrintoutTest, NewPricesShowTheirCodeOnlyWithTheCodeOption) {
  // Whatever the option, the new price is labelled "NP 1"; its code and German text appear only
  // when the option is on.
  for (bool codes : {false, true}) {
    SCOPED_TRACE(codes);
    const std::string part = Table(Print(RegisterFormat::kMonolingual, Language::German, codes));
    EXPECT_TRUE(Holds(part, "NP 1"));
    EXPECT_EQ(Holds(part, "05.01.01.01 Stundenlohn"), codes);
  }
}

TEST_F(ComparisonPrintoutTest, LireFiguresKeepTwoDecimals) {
  // With showEuro off the amounts are lire; 2323524 is expected as 2.323.524,00, still followed by
  // the row's 120 %.
  result_.comparison->showEuro = false;
  result_.comparison->rows[0].executedAmount = 2323524;
  const std::string part = Table(Print(RegisterFormat::kMonolingual, Language::Italian));
  EXPECT_TRUE(Holds(part, "2.323.524,00\\par (120,00%)"));
}

TEST_F(ComparisonPrintoutTest, AnInvalidFilterLeavesTheRegisterWithoutTheTable) {
  // A comparison that ended on a label filter error prints no table, yet the register keeps its
  // net credit line and its closing paragraph.
  result_.comparison->status = accounting::StatementStatus::kLabelFilterError;
  const std::string bytes = Print(RegisterFormat::kMonolingual, Language::German);
  EXPECT_EQ(bytes.find("Vergleichaufstellung"), std::string::npos);
  EXPECT_NE(bytes.find("Nettorestguthaben der Baufirma"), std::string::npos);
  EXPECT_NE(bytes.rfind("\\par }"), std::string::npos);
}

TEST(ComparisonLayout, ColumnsFillALandscapePage) {
  LayoutSettings settings(StatementLayoutFamily());
  // The layout's margins, read from the statement layout keys.
  const int margins = settings.Number("pgleft") + settings.Number("pgright");
  const ComparisonLayout layout = BuildComparisonLayout(settings, "", true);
  int sum = 0;
  for (int width : layout.columns) sum += width;
  // The column widths add up to the page width of 297 less both margins, and the description
  // column alone takes 101 less the margins.
  EXPECT_EQ(sum, 297 - margins);
  EXPECT_EQ(layout.columns[kCmpDescription], 101 - margins);
  // Percentages use a decimal comma and no thousands separator, inside parentheses.
  EXPECT_EQ(ComparisonPercent(1234.5), "(1234,50%)");
}

}  // namespace
}  // namespace valmor
