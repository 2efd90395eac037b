// valmor-cli certificate on the sample project with statement totals and an
// earlier certificate stored: the figures line by line, in either
// language, and nothing written.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/profile/profile_file.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

class CertificateCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT in SetUp stops the test before its body when the sample workspace cannot be made, so
    // no test runs against a missing project.
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    folder_ = t_.Str() + "home/valmor32/proj/beispiel";
    valmor::ProfileFile file(folder_ + "/beschr.ini");
    // These entries feed the figures of the first test: tot1 plus tot2 give the 150.000 of its
    // comment, totsic1 the 5.000, totreg2 the 2.000, and betrag1 and abgarantieimp1 the earlier
    // 89.100 and 450.
    for (const auto& [section, key, value] : {
             std::tuple{"buch", "vaufab", "-10.000"},
             {"buch", "sicherheit", "0.000"},
             {"sal", "tot1", "100000.000"},
             {"sal", "totsic1", "5000.000"},
             {"sal", "tot2", "50000.000"},
             {"sal", "totreg2", "2000.000"},
             {"anw", "betrag1", "89100.000"},
             {"anw", "abgarantieimp1", "450.000"},
         }) {
      ASSERT_TRUE(file.WriteString(section, key, value));
    }
  }
  valmor::testing::CliResult Run(const std::string& args) {
    return valmor::testing::RunCliAt(t_.Str(), args);
  }
  TempFolder t_;
  std::string folder_;
};

TEST_F(CertificateCli, FiguresOfTheSecondCertificate) {
  // The bytes are kept so that the last check can prove that the certificate command, in both
  // languages, leaves the project description unchanged.
  const std::string before = ReadBytes(folder_ + "/beschr.ini");
  // W = 150.000, safety 5.000, rate -10 % of 145.000, lists 2.000: A = 137.500.
  // G = (137.500 - 89.100 - 450) x 0,5 % = 239,75; U = 687,50.
  const auto out = Run("certificate '" + folder_ + "' --statement 2");
  ASSERT_EQ(out.status, 0) << out.out;
  // The deductions add up as 239,75 + 687,50 + 89.100,00 + 450,00 = 90.477,25, and the rate is
  // 137.500,00 - 90.477,25 = 47.022,75. Amounts use "." for thousands and "," before the cents,
  // with a tab after each label.
  for (const char* line : {"Arbeiten und Lieferungen\t137.500,00\n", "Summe\t137.500,00\n",
                           "Abzug für Garantie 0,500 %\t239,75\n",
                           "Abzug für Unfall 0,500 %\t687,50\n",
                           "Abzug für frühere Bestätigungen\t89.100,00\n",
                           "Abzug für frühere Garantien\t450,00\n",
                           "Summe der Abzüge\t90.477,25\n", "Betrag der Rate\t47.022,75\n"}) {
    EXPECT_NE(out.out.find(line), std::string::npos) << line << out.out;
  }
  // Italian changes only the labels, so the amount must be the same 47.022,75.
  const auto italian = Run("certificate '" + folder_ + "' --statement 2 --lang it");
  EXPECT_NE(italian.out.find("Importo della rata\t47.022,75\n"), std::string::npos)
      << italian.out;
  EXPECT_EQ(ReadBytes(folder_ + "/beschr.ini"), before);
}

// A filled certificate shows the figures the command lists, also when an
// instalment of the same certificate was stored before.
TEST_F(CertificateCli, FilledCertificateAgreesWithTheFigures) {
  // An amount stored under betrag2, the statement being certified, must not count as an earlier
  // certificate: the expected output below keeps the 90.477,25 of the first test.
  ASSERT_TRUE(valmor::ProfileFile(folder_ + "/beschr.ini").WriteString("anw", "betrag2", "1.000"));
  std::ofstream(t_.Str() + "t.rtf", std::ios::binary) << "#146 #157 #161 #141";
  const auto out = Run("fill '" + t_.Str() + "t.rtf' '" + folder_ + "' --statement 2 --texts '" +
                       t_.Str() + "home/valmor32/txt'");
  ASSERT_EQ(out.status, 0) << out.out;
  // fill prints the template to standard output with its four placeholders replaced by figures and
  // the spaces between them kept.
  EXPECT_EQ(out.out, "137.500,00 239,75 90.477,25 47.022,75");
}

TEST_F(CertificateCli, UsageErrors) {
  // Status 2 marks a usage error, such as no --statement or statement 0, and status 1 marks a
  // project folder that does not exist. Run without arguments, the usage text lists the
  // certificate command.
  EXPECT_EQ(Run("certificate '" + folder_ + "'").status, 2);
  EXPECT_EQ(Run("certificate '" + folder_ + "' --statement 0").status, 2);
  EXPECT_EQ(Run("certificate '" + t_.Str() + "nowhere' --statement 1").status, 1);
  EXPECT_NE(Run("").out.find("certificate PROJECTDIR --statement S"), std::string::npos);
}

}  // namespace
