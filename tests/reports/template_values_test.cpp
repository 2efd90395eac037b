// The code table: each code's value from a small project, blanks where a
// value is empty, both languages, the currencies, and the history of
// interruptions.
#include "reports/template_values.h"

#include <gtest/gtest.h>

#include "reports/new_prices_table.h"
#include "reports/template_project_data.h"

namespace valmor {
namespace {

// Sample data with empty CIG and net amount and with no approval date, so those codes show blanks.
TemplateData SampleData() {
  TemplateData d;
  shell::Description& p = d.description;
  p.comunit = "Lana";
  p.comunge = "Lana";
  p.tit1IT = "Titolo 1";
  p.tit2IT = "Titolo 2";
  p.tit1GE = "Titel 1";
  p.tit2GE = "Titel {2}";
  p.cig = "";
  p.cup = "X1";
  p.baufirma = "Bau \\ Co";
  p.vdatum = {2004, 3, 5};
  p.vsumme = 100000;
  p.vaufab = -10;
  p.sicherheit = 4000;
  p.vnetto = 0;
  p.contracts[1].amount = 2000;
  p.contracts[1].contractNumber = "Z2";
  d.events.duration = 120;
  d.events.completion = {2005, 1, 7};
  // Each interruption has its record date and its suspension date. The history prints the second
  // as the day of suspension and the first as the record's date.
  d.events.interruptions = {{{2004, 6, 1}, {2004, 6, 2}, "Regen", "pioggia"},
                            {{2004, 8, 1}, {2004, 8, 3}, "Schnee", "neve"},
                            {{2004, 9, 1}, {2004, 9, 4}, "Frost", "gelo"}};
  // The second date of a resumption is the day work resumed, and the third is the new end date.
  d.events.resumptions = {{{2004, 7, 1}, {2004, 7, 2}, {2005, 1, 1}},
                          {{2004, 8, 20}, {2004, 8, 21}, {2005, 2, 1}}};
  // The third interruption and second resumption are current. Codes 167 and 168 print these
  // numbers.
  d.events.currentInterruption = 3;
  d.events.currentResumption = 2;
  d.certificate.number = 2;
  d.certificate.instalment = 1234.5;
  d.certificate.guaranteeRate = 0.5;
  d.certificate.history = {{99000, {2004, 5, 6}}};
  d.percentages.iva = 22;
  d.minute.increase = 0;
  return d;
}

TEST(TemplateValues, CodeTable) {
  TemplateData d = SampleData();
  // contract2 switches to the second contract, and lire prints in lire. In lire, 100000 becomes
  // "193.627.000,-" at 1936,27 lire to the euro.
  struct Case {
    int code;
    std::string value;
    bool contract2 = false;
    bool lire = false;
  } cases[] = {
      {100, "Lana"},
      {101, "Titolo 1\\par Titolo 2\\par Titel 1\\par Titel \\{2\\}"},
      {501, "Titel 1"},
      {601, "Titel \\{2\\}"},
      {111, "Bau \\\\ Co"},
      {102, "05/03/2004"},
      {202, "05.03.2004"},
      {105, "________"},  // no approval date
      {103, "__________"},
      {110, "____"},
      {163, "_______________"},
      {303, ""},
      {403, "CUP: X1"},
      {123, ""},  // no blank width: empty
      {124, "100.000,00"},
      {124, "193.627.000,-", false, true},
      {125, "-10,00"},
      {225, "10,00"},
      {126, "-10.000,00"},
      {127, "90.000,00"},
      {424, "90.000,00"},
      {524, "96.000,00"},
      {627, "90.400,00"},
      {144, "0,00"},
      {144, "2.000,00", true},
      {143, "Z2", true},
      {327, "91.800,00", true},
      {114, "120"},
      {214, "0"},
      {115, "centoventi"},
      {167, "3"},
      {117, "01/09/2004"},
      {219, "04.09.2004"},
      {118, "gelo"},
      {218, "Frost"},
      {168, "2"},
      {222, "21.08.2004"},
      {120, "01/02/2005"},
      {131, "2005"},
      {133, "07"},
      {132, "Gennaio"},
      {134, "Euro"},
      {134, "lire", false, true},
      {234, "Lire", false, true},
      {140, "2"},
      {141, "1.234,50"},
      {155, "0,50"},
      {166, ""},
      {193, "22,00"},
      {198, "________"},
      {231, "____"},
      {233, "__"},
      {332, "__________"},
      {186, "_______________"},
      {188, ""},
  };
  // Each case starts from a copy of d, so one case's settings never reach the next.
  for (const Case& c : cases) {
    TemplateData data = d;
    data.contract = c.contract2 ? 2 : 1;
    data.printInEuro = !c.lire;
    const ProjectTemplateValues values(data);
    // 102 and 202 give the same date with slashes and with dots. An empty value prints as
    // underscores of a length fixed per code, or as nothing where the code has no blank (123,
    // 303). 126 is 100000 × -10 %, and 127 is 100000 - 10000. 115 spells 120 in Italian.
    EXPECT_EQ(values.CodeValue(c.code), c.value) << c.code;
  }
  const ProjectTemplateValues values(d);
  // An unknown code gives no value, which is not the same as an empty one.
  EXPECT_EQ(values.CodeValue(999), std::nullopt);
  EXPECT_EQ(values.CodeValue(0), std::nullopt);
  EXPECT_EQ(values.HistoryValue('A', 1), "1");
  EXPECT_EQ(values.HistoryValue('B', 1), "06/05/2004");
  EXPECT_EQ(values.HistoryValue('C', 1), "99.000,00");
  // History values exist only for certificates before the current one, number 2.
  EXPECT_EQ(values.HistoryValue('C', 2), "");  // not before the current one
}

TEST(TemplateValues, NoCertificateLeavesItsAmountsEmpty) {
  TemplateData d = SampleData();
  // Without a certificate, its amount codes print as empty, not as zero or blanks.
  d.certificate = {};
  const ProjectTemplateValues values(d);
  for (int code : {140, 141, 142, 146, 150, 155, 161}) EXPECT_EQ(values.CodeValue(code), "") << code;
}

TEST(TemplateValues, HistoryOfInterruptions) {
  const TemplateData d = SampleData();
  // With 1 the history is empty. With n, entries numbered 1 to n-1 are written, so 3 covers both
  // interruptions from 02/06 and 03/08.
  EXPECT_EQ(InterruptionHistory(d.events, 1, Language::Italian), "");
  const std::string italian = InterruptionHistory(d.events, 3, Language::Italian);
  EXPECT_NE(italian.find("sospesi il {\\b 02/06/2004} come risulta dal {\\b 1}. verbale di "
                         "sospensione in data {\\b 01/06/2004};\\par "),
            std::string::npos);
  EXPECT_NE(italian.find("prorogato al giorno {\\b 01/02/2005}."), std::string::npos);
  EXPECT_NE(italian.find("\\par \r\n- che i lavori sono stati sospesi il {\\b 03/08/2004}"),
            std::string::npos);
  const std::string german = InterruptionHistory(d.events, 2, Language::German);
  EXPECT_NE(german.find("- dass die Arbeiten am {\\b 02.07.2004} wieder aufgenommen wurden, wie "
                        "aus der {\\b 1}. Niederschrift"),
            std::string::npos);
  // With 2, nothing numbered 2 is written.
  EXPECT_EQ(german.find("{\\b 2}."), std::string::npos);
}

TEST(TemplateValues, NewPricesTable) {
  const std::vector<NewPriceRow> rows = {{2, "muro", "Mauer", "m\xC2\xB3", 10},
                                         {3, "a{b}", "c", "m", 2.5},
                                         {5, "x", "y", "kg", 1}};
  // Only numbers from 3 to 4 are listed, so NP 3 alone. Its unit prints as "E/m", and braces in
  // the texts are escaped.
  const std::string table = NewPricesTableMarkup(rows, 3, 4);
  EXPECT_NE(table.find("\\trpaddt114\\trpaddb57\\trpaddft3\\trpaddfb3"), std::string::npos);
  EXPECT_NE(table.find("Descrizione/Beschreibung"), std::string::npos);
  EXPECT_NE(table.find("NP 3\\cell \\pard\\intbl\\ql a\\{b\\}\\par c\\cell \\pard\\intbl\\ql "
                       "E/m\\cell \\pard\\intbl\\qr 2,50\\cell"),
            std::string::npos);
  EXPECT_EQ(table.find("NP 2"), std::string::npos);
  EXPECT_EQ(table.find("NP 5"), std::string::npos);
  EXPECT_TRUE(table.ends_with("\\pard \r\n"));
  const auto rowsWritten = [](const std::string& markup) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = markup.find("\\row", at)) != std::string::npos; ++at) ++n;
    return n;
  };
  // An empty list: six empty rows under the heading; a range between two
  // numbers of the list: the heading alone.
  EXPECT_EQ(rowsWritten(NewPricesTableMarkup({}, 0, 0)), 7u);
  // No row has number 4, so the heading stands alone.
  EXPECT_EQ(rowsWritten(NewPricesTableMarkup(rows, 4, 4)), 1u);
}

// The printed certificate is the one of the accounts: the same figures as
// the certificate lines, and what the window shows typed over is printed.
TEST(TemplateProjectData, CertificateIsTheAccountsOne) {
  shell::Description description;
  description.vaufab = 0;
  // Second certificate after a first one of 99.000,00 that withheld 500,00;
  // a stored instalment of the second is not what opening it shows.
  const ProfileFile file = ProfileFile::FromText(
      "[sal]\r\ntot1=100000.000\r\ntot2=50000.000\r\n"
      "[anw]\r\nbetrag1=99000.000\r\nabgarantieimp1=500.000\r\ndatum1=06052004\r\n"
      "betrag2=1.000\r\n");
  // The second certificate shows 49.497,50 as its instalment, not the stored 1.000. 146 is tot1 +
  // tot2 = 150.000,00.
  accounting::Certificate shown = accounting::LoadCertificate(file, 2, description);
  TemplateData data;
  data.certificate = CertificateForTemplate(shown);
  const std::vector<accounting::CertificateLine> lines = accounting::CertificateLines(shown);
  EXPECT_EQ(ProjectTemplateValues(data).CodeValue(141), "49.497,50");
  EXPECT_DOUBLE_EQ(lines.back().amount, 49497.5);
  EXPECT_EQ(ProjectTemplateValues(data).CodeValue(146), "150.000,00");
  ASSERT_EQ(data.certificate.history.size(), 1u);
  EXPECT_EQ(data.certificate.history[0].date, (CalendarDate{2004, 5, 6}));

  // What is typed over in the window is what 141 prints.
  shown.fields.instalment = 40000;  // typed over in the window
  data.certificate = CertificateForTemplate(shown);
  EXPECT_EQ(ProjectTemplateValues(data).CodeValue(141), "40.000,00");
  EXPECT_EQ(CertificateForTemplate(accounting::Certificate{}).number, 0);
}

TEST(TemplateProjectData, SiteEventsOfTheAccounts) {
  shell::Description description;
  description.znum = 2;
  description.contracts[0].additionalDays = 10;
  description.contracts[1].additionalDays = 5;
  // nntbr=2 counts two interruptions even though only index 0 is stored. nwdrf=1 gives one
  // resumption.
  const ProfileFile file = ProfileFile::FromText(
      "[buch]\r\nbegdatum=01032004\r\ndauer=120\r\nnntbr=2\r\nnwdrf=1\r\n"
      "ntbrDatum0=01062004\r\nntbrHeute0=02062004\r\nntbrgrndIT0=pioggia\r\n"
      "wrdfendDatum0=01012005\r\n");
  const SiteEventsData events = SiteEventsForTemplate(
      accounting::LoadSiteEvents(file, accounting::SupplementaryDays(description)), 2, 1);
  EXPECT_EQ(events.handover, (CalendarDate{2004, 3, 1}));
  EXPECT_EQ(events.duration, 120);
  ASSERT_EQ(events.interruptions.size(), 2u);
  EXPECT_EQ(events.interruptions[0].reasonIt, "pioggia");
  EXPECT_EQ(events.interruptions[0].suspensionDate, (CalendarDate{2004, 6, 2}));
  ASSERT_EQ(events.resumptions.size(), 1u);
  EXPECT_EQ(events.resumptions[0].newEndDate, (CalendarDate{2005, 1, 1}));
  EXPECT_EQ(events.currentInterruption, 2);
  EXPECT_EQ(events.currentResumption, 1);
  // 15 is the additional days of both supplementary contracts, 10 + 5, since znum is 2.
  EXPECT_EQ(events.supplementaryDays, 15);
}

}  // namespace
}  // namespace valmor
