// Payment certificates worked out by hand: the works amount from the stored
// statement totals, the withholdings in euro and lire, earlier
// certificates, and what saving leaves in section "anw".
#include <gtest/gtest.h>

#include <string>

#include "accounting/certificate.h"
#include "shell/description.h"
#include "support/temp_folder.h"

namespace valmor::accounting {
namespace {

// Builds a contract description with the given currency, safety percentage and rate, plus article
// 27, which certificates fall back to when none is stored.
shell::Description Record(bool euro = true, double safety = 0, double rate = 0) {
  shell::Description record;
  record.euro = euro;
  record.sicherheit = safety;
  record.vaufab = rate;
  record.artikel = "27";
  return record;
}

// Each works amount equals (statement total − safety) × (1 + rate/100) + safety + daywork. For
// example, (100000 − 5000) × 0.9 + 5000 + 2000 = 92500. With safety given as 10 percent, it is
// 10000 of the works and replaces the stored 5000: 90000 × 0.9 + 10000 = 91000. Totals are summed
// over the statements up to the requested one, but safety and daywork come from its own keys only:
// (100000 − 5000) × 1.1 + 7000 = 111500.
TEST(Certificate, WorksAmountFromTheStatementTotals) {
  struct Case {
    const char* name;
    const char* sal;
    int statement;
    double safety;
    double rate;
    bool euro;
    double works;
  } cases[] = {
      {"no totals stored", "", 1, 0, 0, true, 0},
      {"stored safety totals, rate -10, daywork", "tot1=100000\r\ntotsic1=5000\r\ntotreg1=2000\r\n",
       1, 0, -10, true, 92500},
      {"safety as a percentage of the works", "tot1=100000\r\ntotsic1=5000\r\n", 1, 10, -10, true,
       91000},
      {"statements summed, lists of the last only",
       "tot1=60000\r\ntot2=40000\r\ntotreg1=500\r\ntotreg2=2000\r\ntotsic2=5000\r\n", 2, 0, 10,
       true, 111500},
      {"rate rounded in euro", "tot1=1000.01\r\n", 1, 0, 3.3, true, 1033.01},
      {"rate rounded to whole lire", "tot1=1000001\r\n", 1, 0, 3.3, false, 1033001},
  };
  for (const Case& c : cases) {
    // The stored text holds only the "[sal]" section header followed by the case's keys, so a case
    // with no keys reads as zero totals.
    const ProfileFile file = ProfileFile::FromText(std::string("[sal]\r\n") + c.sal);
    EXPECT_DOUBLE_EQ(CertificateWorks(file, c.statement, c.safety, c.rate, c.euro), c.works)
        << c.name;
  }
}

TEST(Certificate, DeductionsAndInstalment) {
  struct Case {
    const char* name;
    CertificateBasis basis;
    CertificateFields fields;
    bool euro;
    CertificateFigures figures;
  };
  CertificateFields plain;
  CertificateFields withAll = plain;
  withAll.material = 1000;
  withAll.further = 500;
  withAll.tenthBase = 2000;
  withAll.furtherDeduction = 300;
  withAll.guaranteeRate = 1;
  withAll.accidentRate = 0;
  CertificateFields lire = plain;
  lire.material = 333;
  lire.tenthBase = 1005;
  // Figures traced for the second case: the 252.5 is half a percent of 150000 − 99000 − 500, and
  // the 750 half a percent of the whole 150000. The deductions are 99000 + 500 + 252.5 + 750 =
  // 100502.5, leaving an instalment of 49497.5. In the third case the material and further amounts
  // raise 10000 to 11500, the 200 is a tenth of 2000, and the deductions are 200 + 100 + 300 =
  // 600. In lire every figure is rounded to a whole number, as in 1005 / 10 → 101.
  const Case cases[] = {
      {"first certificate", {100000, 0, 0}, plain, true, {100000, 0, 500, 500, 1000, 99000}},
      {"after one of 99.000 that withheld 500", {150000, 99000, 500}, plain, true,
       {150000, 0, 252.5, 750, 100502.5, 49497.5}},
      {"material, further amounts, tenth and further deduction", {10000, 0, 0}, withAll, true,
       {11500, 200, 100, 0, 600, 10900}},
      {"lire: whole numbers", {1000001, 0, 0}, lire, false,
       {1000334, 101, 5000, 5002, 10103, 990231}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeCertificate(c.basis, c.fields, c.euro), c.figures) << c.name;
  }
}

TEST(Certificate, OpeningAfterEarlierCertificates) {
  const ProfileFile file = ProfileFile::FromText(
      "[sal]\r\ntot1=100000.000\r\ntot2=50000.000\r\n"
      "[anw]\r\nbetrag1=99000.000\r\nabgarantieimp1=500.000\r\ndatum1=15042024\r\n"
      "betrag2=1.000\r\n");
  // Statement 2 sums both totals to 150000. Earlier certificate 1 supplies the previous amount
  // 99000 and its withheld 500 through the keys ending in 1.
  const Certificate second = LoadCertificate(file, 2, Record(), {2024, 6, 30});
  EXPECT_EQ(second.basis, (CertificateBasis{150000, 99000, 500}));
  EXPECT_DOUBLE_EQ(second.fields.instalment, 49497.5);
  EXPECT_DOUBLE_EQ(second.figures.guarantee, 252.5);
  EXPECT_EQ(second.fields.article, "27");  // the contract's article when none is stored
  // No rate is stored, so the guarantee rate comes out as 0.5.
  EXPECT_EQ(second.fields.guaranteeRate, 0.5);
  EXPECT_EQ(second.fields.date, (CalendarDate{2024, 6, 30}));
  ASSERT_EQ(second.certificates.size(), 2u);
  // Stored dates are read as day, month and year: "15042024" is 15 April 2024.
  EXPECT_EQ(second.certificates[0].date, (CalendarDate{2024, 4, 15}));

  const Certificate first = LoadCertificate(file, 1, Record(), {2024, 6, 30});
  EXPECT_EQ(first.fields.date, (CalendarDate{2024, 4, 15}));  // the stored date wins
  EXPECT_DOUBLE_EQ(first.fields.instalment, 99000);
}

TEST(Certificate, SavingAndReadingBack) {
  valmor::testing::TempFolder folder;
  const auto path = folder.Write(
      "beschr.ini", "[buch]\r\nartikel=27\r\n[sal]\r\ntot1=1000.000\r\n[anw]\r\nartikel=9\r\n");
  // The file is opened on disk, so StoreCertificate writes back into the same path that the later
  // ProfileFile reads.
  ProfileFile file(path);
  Certificate c = LoadCertificate(file, 1, Record());
  // The "anw" section's article 9 takes precedence over the "buch" article 27 and the
  // description's.
  EXPECT_EQ(c.fields.article, "9");
  c.fields.material = 100;
  c.fields.furtherGe = "Ge {x}";
  c.fields.furtherIt = "It";
  c.fields.guaranteeRate = 1.25;
  c.fields.accidentRate = 0;
  c.fields.date = {2024, 5, 2};
  c.figures = ComputeCertificate(c.basis, c.fields, c.euro);
  c.fields.instalment = 1234.5;  // typed over: stored as typed
  ASSERT_TRUE(StoreCertificate(file, c));

  const ProfileFile reread(path);
  // Numbers are stored with three decimals. The guarantee 12.500 is 1.25 percent of the works
  // 1000.
  EXPECT_EQ(reread.ReadString("anw", "material"), "100.000");
  EXPECT_EQ(reread.ReadString("anw", "abgarantie"), "1.250");
  EXPECT_EQ(reread.ReadString("anw", "betrag1"), "1234.500");
  EXPECT_EQ(reread.ReadString("anw", "abgarantieimp1"), "12.500");
  EXPECT_EQ(reread.ReadString("anw", "datum1"), "02052024");
  // Saving leaves section "buch" alone.
  EXPECT_EQ(reread.ReadString("buch", "artikel"), "27");
  // The shared keys start the next certificate.
  const Certificate next = LoadCertificate(reread, 2, Record());
  EXPECT_EQ(next.fields.material, 100);
  EXPECT_EQ(next.fields.furtherGe, "Ge {x}");
  EXPECT_EQ(next.fields.guaranteeRate, 1.25);
  EXPECT_EQ(next.fields.accidentRate, 0);
  EXPECT_EQ(next.basis.previous, 1234.5);
  EXPECT_EQ(next.basis.previousGuarantees, 12.5);
  // Without a stored "datum2" and without a date passed in, the date stays none.
  EXPECT_TRUE(next.fields.date.IsNone());
}

}  // namespace
}  // namespace valmor::accounting
