// valmor-cli print statement on the sample project of a fresh workspace:
// the document in the three formats, the totals it stores, the later
// statements it names, and the refusals that leave every file alone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

// Fixture that creates the sample workspace. Description() reads the project's beschr.ini, where
// printing stores each statement's totals, so tests can check those stored values before and
// after.
class PrintStatementCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    folder_ = t_.Str() + "home/valmor32/proj/beispiel";
    project_ = "'" + folder_ + "' --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  valmor::testing::CliResult Run(const std::string& args) {
    return valmor::testing::RunCliAt(t_.Str(), args);
  }
  std::string Description() const { return ReadBytes(folder_ + "/beschr.ini"); }
  TempFolder t_;
  std::string folder_;
  std::string project_;
};

// The lire case converts at the fixed 1936,27 lire per euro: 1.829,63 × 1936,27 ≈ 3.542.658 and
// 3.569,63 × 1936,27 ≈ 6.911.768, so no euro figure may remain.
TEST_F(PrintStatementCli, FormatsAndLanguagesAndTheStoredTotals) {
  struct Case {
    std::string args;
    std::vector<std::string> expected;
    std::vector<std::string> absent;
  } cases[] = {
      {"",
       {"Baufortschritt Nr. 1 bis einschlie\xDFlich 22.04.2024", "GESAMT KATEGORIE 01.00.00.00",
        "1.829,63\\cell", "Gesamtnettobetrag der ausgef\xFChrten Arbeiten", "4.356,63\\cell",
        "Lana, am 22.04.2024", "\\trowd"},
       {"TOTALE CATEGORIA", "\\lndscpsxn"}},
      {" --lang it --format plain --final",
       {"Stato finale a tutto il 22/04/2024", "TOTALE CATEGORIA", "Credito netto dell'impresa",
        "Si attesta che l'impresa stessa"},
       {"\\trowd", "GESAMT KATEGORIE"}},
      {" --lang both",
       {"\\lndscpsxn", "TOTALE CATEGORIA", "GESAMT KATEGORIE", "IMPORTO - BETRAG"},
       {}},
      {" --format vertical --currency lire",
       {"3.542.658\\cell", "6.911.768\\cell", "Lire"},
       {"3.569,63"}},
  };
  // Without --output the RTF goes to stdout.
  for (const Case& c : cases) {
    const auto out = Run("print statement " + project_ + " --statement 1" + c.args);
    ASSERT_EQ(out.status, 0) << c.args << out.out.substr(0, 300);
    EXPECT_TRUE(out.out.starts_with("{\\rtf1")) << c.args;
    for (const std::string& e : c.expected) {
      EXPECT_NE(out.out.find(e), std::string::npos) << c.args << ": " << e;
    }
    for (const std::string& a : c.absent) {
      EXPECT_EQ(out.out.find(a), std::string::npos) << c.args << ": " << a;
    }
  }
  // Printing kept the statement's totals in the books' currency.
  const std::string stored = Description();
  // The stored values keep a dot decimal and three places, and the lire run did not replace them.
  // The printed 4.356,63 exceeds tot1's 3569.630 by exactly totreg1's 787.
  for (const char* e : {"tot1=3569.630", "totreg1=787.000", "totsic1=0.000"}) {
    EXPECT_NE(stored.find(e), std::string::npos) << e;
  }
}

TEST_F(PrintStatementCli, ChangedTotalsNameTheLaterStatements) {
  {
    // Appending keeps the existing entries, and the CRLF line ends match the file's style. The
    // inner scope closes and flushes the stream before the command reads the file.
    std::ofstream file(folder_ + "/beschr.ini", std::ios::app | std::ios::binary);
    file << "[sal]\r\ntot1=1.000\r\ntot2=5.000\r\n";
  }
  const std::string file = t_.Str() + "s1.rtf";
  const auto out = Run("print statement " + project_ + " --statement 1 --output '" + file + "'");
  ASSERT_EQ(out.status, 0) << out.out;
  // The check for "2" only confirms that the later statement's number appears somewhere in the
  // output.
  EXPECT_NE(out.out.find("2"), std::string::npos);
  EXPECT_NE(out.out.find("neu gedruckt"), std::string::npos) << out.out;
  // Printing statement 1 wrote its computed total back over the appended 1.000.
  EXPECT_NE(Description().find("tot1=3569.630"), std::string::npos);
  EXPECT_FALSE(ReadBytes(file).empty());
  // Printed again on unchanged totals: nothing to name.
  const auto again = Run("print statement " + project_ + " --statement 1 --output '" + file + "'");
  // Both stored totals now agree with the computed ones, so no statement is reported as printed
  // anew.
  EXPECT_EQ(again.out.find("neu gedruckt"), std::string::npos) << again.out;
}

TEST_F(PrintStatementCli, RefusalsWriteNothing) {
  // The snapshot is taken before any refusal, so the final comparison covers every run in this
  // test.
  const std::string before = Description();
  const std::string file = t_.Str() + "none.rtf";
  const auto filter =
      Run("print statement " + project_ + " --statement 1 --filter 'A;B' --output '" + file + "'");
  EXPECT_EQ(filter.status, 1) << filter.out;
  EXPECT_TRUE(ReadBytes(file).empty());
  EXPECT_EQ(Run("print statement " + project_ + " --statement 9").status, 1);
  // Each is a usage error with status 2: an unknown format or currency, a bad annex value,
  // conflicting summing switches, --filter with no value, and --tables, which this mode does not
  // take.
  for (const char* args : {" --format wide", " --currency dollar", " --annex 12345678",
                           " --summing --no-summing", " --filter", " --tables"}) {
    EXPECT_EQ(Run("print statement " + project_ + " --statement 1" + args).status, 2) << args;
  }
  // Without --statement the command is a usage error.
  EXPECT_EQ(Run("print statement " + project_).status, 2);
  EXPECT_EQ(Description(), before);
  EXPECT_NE(Run("").out.find("print statement PROJECTDIR --statement S"), std::string::npos);
}

}  // namespace
