// valmor-cli print quantities on the sample project of a fresh workspace.
#include <gtest/gtest.h>

#include <string>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

// Fixture that builds a fresh sample workspace in a temporary folder before each test and prepares
// the quoted project and texts arguments for the quantities print.
class PrintQuantitiesCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    project_ =
        "'" + t_.Str() + "home/valmor32/proj/beispiel' --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  valmor::testing::CliResult Run(const std::string& args) {
    return valmor::testing::RunCliAt(t_.Str(), args);
  }
  TempFolder t_;
  std::string project_;
};

// Variant 0 is printed in German to stdout. Its first measurement line evaluates 12.5*8.2*2.1 =
// 102.5*2.1 = 215.25, printed with a decimal comma as 215,25 and repeated on the total line.
TEST_F(PrintQuantitiesCli, EachLanguageAndLayout) {
  const auto german = Run("print quantities " + project_ + " --variant 0");
  ASSERT_EQ(german.status, 0) << german.out;
  // Only the first 200 characters go into a failure message, which keeps a long RTF dump short.
  EXPECT_TRUE(german.out.starts_with("{\\rtf1")) << german.out.substr(0, 200);
  for (const char* expected :
       {"MASSENBERECHNUNG", "Aushub in Erdreich aller Art", "12.5*8.2*2.1\\tab \\tab \\tab 215,25",
        "\\tab \\tab Gesamt \\tab m\xB3\\~{\\ul\\tab}\\par",
        "\\tab \\tab \\tab \\tab 215,25\\par "}) {
    // The quantity calculation carries no amounts, so the checks that follow expect neither sum
    // titles nor the money figure 1.829,63.
    EXPECT_NE(german.out.find(expected), std::string::npos) << expected;
  }
  // No prices and no sums.
  for (const char* absent : {"AUSSCHREIBUNGSSUMME", "SUMME HAUPTKATEGORIE", "1.829,63"})
    EXPECT_EQ(german.out.find(absent), std::string::npos) << absent;

  // Variant 1 in Italian gets the variant title rather than the original one, and the Italian
  // total label.
  const auto italian = Run("print quantities " + project_ + " --variant 1 --lang it");
  ASSERT_EQ(italian.status, 0) << italian.out;
  EXPECT_NE(italian.out.find("COMPUTO METRICO DI VARIANTE"), std::string::npos);
  EXPECT_NE(italian.out.find("\\tab \\tab Totale \\tab "), std::string::npos);

  const std::string file = t_.Str() + "var0.rtf";
  // Both languages with tables and all labels, written to a file. The file must contain the joint
  // label, RTF table rows (\trowd) and text from both languages.
  const auto both = Run("print quantities " + project_ +
                        " --variant 0 --lang both --tables --all-labels --output '" + file + "'");
  ASSERT_EQ(both.status, 0) << both.out;
  const std::string bytes = ReadBytes(file);
  for (const char* expected : {"Gesamt / Totale", "\\trowd", "Scavo in terreno", "Erdreich"})
    EXPECT_NE(bytes.find(expected), std::string::npos) << expected;
}

TEST_F(PrintQuantitiesCli, UsageAndFailures) {
  // --all-labels belongs to the quantity calculation only.
  EXPECT_EQ(Run("print cost-estimate " + project_ + " --variant 0 --all-labels").status, 2);
  // Only the extension differs from the accepted .rtf outputs, yet this is a usage error with
  // status 2.
  EXPECT_EQ(Run("print quantities " + project_ + " --variant 0 --output a.doc").status, 2);
  EXPECT_EQ(Run("print quantities " + project_).status, 2);  // no variant
  // A variant with no positions is a runtime failure with status 1 rather than 2, and the German
  // message is printed.
  const auto empty = Run("print quantities " + project_ + " --variant 7");
  EXPECT_EQ(empty.status, 1) << empty.out;
  EXPECT_NE(empty.out.find("Keine Position gefunden"), std::string::npos) << empty.out;
  // A bare "print" prints usage text that names the quantities syntax; its status is not checked.
  const auto usage = Run("print");
  EXPECT_NE(usage.out.find("print quantities PROJECTDIR"), std::string::npos);
}

}  // namespace
