// The accounting register document laid out from a register made in the
// test: the three formats in both languages, the sections printed, the
// carried totals, the article column and the total lines.
#include "reports/register_printout.h"
#include "reports/summary_printout.h"

#include <gtest/gtest.h>

#include "accounting/register_totals.h"
#include "estimate/estimate_fixture.h"
#include "foundation/active_code_structure.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

using accounting::RegisterResult;
using accounting::RegisterRow;
using accounting::RegisterSection;

// For both table formats, the register's column widths must add up to 297 less the left and right
// margins, or at most one less than that.
TEST(RegisterLayout, TableColumnsFillALandscapePage) {
  LayoutSettings settings(StatementLayoutFamily());
  ApproximateFontMetrics metrics;
  const int margins = settings.Number("pgleft") + settings.Number("pgright");
  // The plain format is left out of the loop.
  for (RegisterFormat format : {RegisterFormat::kBilingual, RegisterFormat::kMonolingual}) {
    const RegisterLayout layout = BuildRegisterLayout(settings, metrics, format);
    int sum = 0;
    for (int width : layout.columns) sum += width;
    // 121 - L - R for the descriptions, halves rounded toward zero.
    EXPECT_GE(sum, 296 - margins);
    EXPECT_LE(sum, 297 - margins);
  }
}

// Fixture with two register sections: statement 1 holds one row worth 20, statement 2 holds a row
// of -15 and a row of 20, which makes its total 5.
class RegisterPrintoutTest : public estimate::EstimateTest {
 protected:
  void SetUp() override {
    EstimateTest::SetUp();
    Text("01.01.01.01", "Aushub von Hand", "Scavo a mano", "m3", 10);
    Text("09.01.01.01", "Bauzaun", "Recinzione", "m", 5);
    heading_.placeGerman = "Lana";
    heading_.placeItalian = "Lana I";
    Section(1, {Row(1, 1, 1, "01.01.01.01", 2, 10)});
    Section(2, {Row(2, 2, 1, "01.01.01.01", -1.5, 10), Row(3, 2, 2, "09.01.01.01", 4, 5)});
    result_.sections[1].rows[1].safetyNumber = 1;
    // The 20 carried into statement 2 equals the total of statement 1.
    result_.sections[1].carried = 20;
    result_.documentDate = {2024, 4, 30};
    accounting::TotalsInput in;
    in.statement = 2;
    // The listed work of 5 matches the total of statement 2.
    in.listedWork = 5;
    in.earlier = {{20, 0, 0, true}};
    result_.totals = accounting::BuildTotalsChain(in);
    accounting::AppendPayments(result_.totals, {});
  }
  // The amount is quantity times price, e.g. -1.5 × 10 = -15; the date is 10 + number days into
  // March 2024.
  static RegisterRow Row(int number, int book, int entry, const std::string& code, double quantity,
                         double price) {
    RegisterRow row;
    row.number = number;
    row.book = book;
    row.entry = entry;
    row.date = {2024, 3, 10 + number};
    row.code = CodeToStorage(code);
    row.quantity = quantity;
    row.price = price;
    row.amount = quantity * price;
    return row;
  }
  void Section(int k, std::vector<RegisterRow> rows) {
    RegisterSection section;
    section.statement = k;
    // The total sums the row amounts, and the last date comes from the last row, so a section
    // needs at least one row.
    for (const RegisterRow& row : rows) section.total += row.amount;
    section.rows = std::move(rows);
    section.lastDate = section.rows.back().date;
    result_.sections.push_back(section);
  }
  // Prints with the statement layout keys and bilingual titles, using whatever options the test
  // sets.
  std::string Print(const TRegisterPrintOptions& o) {
    TStatementPrintSource source{texts_,
                                 heading_,
                                 LayoutSettings(StatementLayoutFamily()),
                                 metrics_,
                                 TitleLanguage::Bilingual,
                                 {},
                                 {}};
    return BuildRegisterPrintout(result_, o, source).Bytes();
  }

  RegisterResult result_;
  ProjectHeading heading_;
  ApproximateFontMetrics metrics_;
};

// Converts the expected UTF-8 text with RtfBytes before searching the bytes.
bool Holds(const std::string& bytes, const std::string& utf8) {
  return bytes.find(RtfBytes(utf8)) != std::string::npos;
}

TEST_F(RegisterPrintoutTest, FormatsLanguagesAndSections) {
  struct Case {
    const char* name;
    RegisterFormat format;
    Language language;
    bool full, paid;
    std::vector<std::string> expected;
    std::vector<std::string> absent;
  } cases[] = {
      {"monolingual German, statement 2 only",
       RegisterFormat::kMonolingual,
       Language::German,
       false,
       false,
       {"Buchhaltungsregister Nr. 2", "\\pgnrestart", "\\lndscpsxn", "  ÜBERTRAG Euro",
        "ANGABE der ARBEITEN und der LIEFERUNGEN", "Aushub von Hand", "SIC 1",
        "09.01.01.01 Bauzaun", "1,50", "Lana, am 30.04.2024", "\\trpaddt57", "BAUFIRMA",
        "Nettorestguthaben der Baufirma"},
       {"Scavo a mano", "  zu übertragen ", "11.03.2024"}},
      {"plain Italian, every section",
       RegisterFormat::kPlain,
       Language::Italian,
       true,
       false,
       {"  RIPORTO Lire", "  da riportare ", "  a tutto il ", "Scavo a mano", "Pagina",
        "Lana I, lì ", "Credito netto dell'impresa", "m3"},
       {"\\trowd", "\\lndscpsxn", "Aushub von Hand"}},
      {"bilingual German first, paid",
       RegisterFormat::kBilingual,
       Language::German,
       false,
       true,
       {"Scavo a mano", "Aushub von Hand", "LIBRETTO BUCH", "IMPORTO - BETRAG",
        "Nettorestguthaben der Baufirma", "Credito netto dell'impresa", "Lana I/Lana, lì/am ",
        "Pagina/Seite"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRegisterPrintOptions o;
    o.statement = 2;
    o.format = c.format;
    o.language = c.language;
    o.full = c.full;
    o.paid = c.paid;
    // RegisterShowsEuro gets true for the table formats and false for the plain one; the plain
    // Italian case expects "RIPORTO Lire".
    o.euro = RegisterShowsEuro(c.format, c.format != RegisterFormat::kPlain);
    const std::string bytes = Print(o);
    // Row 1 is dated 11.03.2024, so the statement-2-only case must not print it.
    for (const std::string& text : c.expected) EXPECT_TRUE(Holds(bytes, text)) << text;
    for (const std::string& text : c.absent) EXPECT_FALSE(Holds(bytes, text)) << text;
    // Each printed section opens its own; page numbers restart once.
    const std::size_t first = bytes.find("\\pgnrestart");
    ASSERT_NE(first, std::string::npos);
    // Searching again from one past the first match finds no second restart.
    EXPECT_EQ(bytes.find("\\pgnrestart", first + 1), std::string::npos);
  }
}

TEST_F(RegisterPrintoutTest, AmountsStandInThePaidColumnWithThePaidOption) {
  TRegisterPrintOptions o;
  o.statement = 2;
  o.format = RegisterFormat::kMonolingual;
  // The safety row's 20,00 in the liquidated column (an empty paid cell
  // after it) or in the paid column (the empty notes cell after it).
  const std::string liquidated = "{\\qr 20,00\\cell \r\n}{\\qr \\cell";
  // A right-aligned 20,00 followed by the left-aligned empty notes cell means the amount stands in
  // the paid column.
  const std::string paid = "{\\qr 20,00\\cell \r\n}{\\ql \\cell";
  for (bool inPaid : {false, true}) {
    SCOPED_TRACE(inPaid);
    o.paid = inPaid;
    const std::string bytes = Print(o);
    EXPECT_EQ(bytes.find(inPaid ? paid : liquidated) != std::string::npos, true);
    EXPECT_EQ(bytes.find(inPaid ? liquidated : paid), std::string::npos);
  }
  // The register file name carries the statement number: regist3.rtf for 3.
  EXPECT_EQ(RegisterPrintoutFileName(3), "regist3.rtf");
}

TEST_F(RegisterPrintoutTest, TheSummaryListsEntriesAndStatementLinesPerPosition) {
  using accounting::SummaryLine;
  using K = accounting::SummaryLineKind;
  accounting::SummaryResult summary;
  summary.lastDate = {2024, 4, 30};
  accounting::SummaryPosition position;
  position.key = position.code = CodeToStorage("01.01.01.01");
  position.price = 10;
  // Each line gives kind, statement, entry or list number, date, quantity and amount; entry 7 of
  // statement 2 is printed as "7 - 03.04.2024" with 1,50 and 15,00.
  position.lines = {{K::kStatement, 1, 0, {2024, 3, 31}, 0, 0},
                    {K::kEntry, 2, 7, {2024, 4, 3}, 1.5, 15},
                    {K::kDaywork, 2, 3, {}, 2, 20},
                    {K::kStatement, 2, 0, {2024, 4, 30}, 3.5, 35}};
  summary.positions = {position};
  TStatementPrintSource source{
      texts_, heading_, LayoutSettings(StatementLayoutFamily()), metrics_, TitleLanguage::Bilingual,
      {},     {}};
  struct Case {
    Language language;
    bool dates;
    std::vector<std::string> expected;
  } cases[] = {
      {Language::German,
       true,
       {"BUCHHALTUNGSREGISTER: ZUSAMMENFASSUNG", "Aushub von Hand", "/ m3",
        "7 - 03.04.2024\\tab 1,50\\tab 15,00", "Liste der Regiearbeiten Nr. 3\\tab 2,00",
        "31.03.2024 Summe für Bauabschnitt 1\\tab \\tab 0,00\\tab 0,00",
        "30.04.2024 Summe für Bauabschnitt 2\\tab \\tab 3,50\\tab 35,00", "Lana, am 30.04.2024",
        "Menge mal Einheitspreis"}},
      {Language::Italian,
       false,
       {"Scavo a mano", "\\tab \\tab 7\\tab 1,50", "Lista dei lavori in economia No. 3",
        "Totale al S.A.L. 2", "Lana I, lì ", "Quantità per prezzo unitario"}},
  };
  for (const Case& c : cases) {
    TSummaryPrintOptions o;
    o.statement = 2;
    o.language = c.language;
    // With entry dates the entry prints as number and date; without them it prints as "\tab \tab
    // 7" before its quantity.
    o.entryDates = c.dates;
    const std::string bytes = BuildSummaryPrintout(summary, o, source).Bytes();
    for (const std::string& text : c.expected) EXPECT_TRUE(Holds(bytes, text)) << text;
  }
  // The summary file name carries the statement number: sumreg4.rtf for 4.
  EXPECT_EQ(SummaryPrintoutFileName(4), "sumreg4.rtf");

  // Daywork entries kept without a code form a position with no article and
  // no text, not a made-up code.
  summary.positions[0].key = summary.positions[0].code = std::string(20, ' ');
  TSummaryPrintOptions o;
  o.statement = 2;
  const std::string bytes = BuildSummaryPrintout(summary, o, source).Bytes();
  EXPECT_FALSE(Holds(bytes, "00.00.00.00"));
  EXPECT_FALSE(Holds(bytes, "---"));
  EXPECT_TRUE(Holds(bytes, "Liste der Regiearbeiten Nr. 3\\tab 2,00"));
}

}  // namespace
}  // namespace valmor
