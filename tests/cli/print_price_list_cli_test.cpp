// valmor-cli print price-list, planned and bill on the sample project of a
// fresh workspace.
#include <gtest/gtest.h>

#include <string>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

// Fixture that builds a fresh sample workspace in a temporary folder before each test and prepares
// the quoted project and texts arguments that every print command here takes.
class PrintPriceListCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so no case runs against a workspace that was
    // never created.
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    // The temp folder's string is joined directly to "home/...", so it must already end with a
    // path separator.
    project_ =
        "'" + t_.Str() + "home/valmor32/proj/beispiel' --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  valmor::testing::CliResult Run(const std::string& args) {
    return valmor::testing::RunCliAt(t_.Str(), args);
  }
  TempFolder t_;
  std::string project_;
};

// Each case prints variant 0 in one mode and checks that the output is RTF, holds every expected
// marker and holds none of the absent ones. For example, the price list must show no category sums
// while the bill must show them, and the Italian bill must not show the German grand total.
TEST_F(PrintPriceListCli, EachModeWithItsTitleAndLines) {
  struct Case {
    const char* mode;
    const char* options;
    std::vector<const char*> expected;
    std::vector<const char*> absent;
  };
  const Case cases[] = {
      {"price-list",
       "",
       {"PREISVERZEICHNIS", "Erdarbeiten", "\\tab Euro\\par"},
       {"SUMME HAUPTKATEGORIE"}},
      {"planned",
       "",
       {"VERZEICHNIS DER POSITIONEN", "Erdarbeiten"},
       {"SUMME HAUPTKATEGORIE", "GESAMTBETRAG"}},
      {"bill",
       "",
       {"(KURZTEXT)", "{\\ul\\tab }", "SUMME HAUPTKATEGORIE", "GESAMTBETRAG ANGEBOT"},
       {}},
      {"bill",
       "--lang it",
       {"(TESTO BREVE)", "IMPORTO COMPLESSIVO OFFERTA", "Movimenti di terra"},
       {"GESAMTBETRAG"}},
      {"price-list",
       "--lang both --tables",
       {"\\landscape", "Erdarbeiten", "Movimenti di terra"},
       {}},
      {"bill", "--lang both --vertical", {"\\cell", "Zu/a Euro", "Movimenti di terra"}, {}},
  };
  for (const Case& c : cases) {
    // The options come last, so a case with no options leaves only a trailing space after
    // "--variant 0".
    const auto out =
        Run(std::string("print ") + c.mode + " " + project_ + " --variant 0 " + c.options);
    // The ASSERT ends the whole loop at the first mode that fails, since checking markers in a
    // failed run's output would say nothing.
    ASSERT_EQ(out.status, 0) << c.mode << " " << c.options << out.out;
    EXPECT_TRUE(out.out.starts_with("{\\rtf1")) << c.mode;
    for (const char* expected : c.expected) {
      EXPECT_NE(out.out.find(expected), std::string::npos) << c.mode << " " << expected;
    }
    for (const char* absent : c.absent) {
      EXPECT_EQ(out.out.find(absent), std::string::npos) << c.mode << " " << absent;
    }
  }
}

TEST_F(PrintPriceListCli, OutputFileAndUsageErrors) {
  const std::string file = t_.Str() + "leist.rtf";
  // This run writes to --output, so the file is read back instead of stdout.
  const auto bill = Run("print bill " + project_ + " --variant 0 --output '" + file + "'");
  ASSERT_EQ(bill.status, 0) << bill.out;
  EXPECT_NE(ReadBytes(file).find("GESAMTBETRAG ANGEBOT"), std::string::npos);
  // --vertical belongs to the price lists only.
  EXPECT_EQ(Run("print cost-estimate " + project_ + " --variant 0 --vertical").status, 2);
  // An unknown mode name gets the same usage status 2 as an option used with the wrong mode. A
  // missing variant, checked next, is only required to be nonzero.
  EXPECT_EQ(Run("print prices " + project_ + " --variant 0").status, 2);
  // A variant the project does not have.
  EXPECT_NE(Run("print planned " + project_ + " --variant 9").status, 0);
}

}  // namespace
