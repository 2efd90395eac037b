// valmor-cli fill and print new-prices on the sample project of a fresh
// workspace: shipped and user templates, the faults on standard error with
// exit status 1, and the refused range.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

// folder_ is the bare project path. project_ quotes it and adds --texts, so each command can
// append both in one step.
class FillCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    folder_ = t_.Str() + "home/valmor32/proj/beispiel";
    project_ = "'" + folder_ + "' --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  valmor::testing::CliResult Run(const std::string& args) {
    return valmor::testing::RunCliAt(t_.Str(), args);
  }
  // The bytes are written in binary mode, so the template's \r\n line ends reach the program
  // unchanged.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(t_.Str() + name, std::ios::binary) << bytes;
  }
  TempFolder t_;
  std::string folder_;
  std::string project_;
};

TEST_F(FillCli, ShippedTemplatesFillWithoutFaults) {
  // Each shipped template, named without a folder, is filled for statement 1. The output has to be
  // RTF and contain no "#1", so no code beginning with #1 is left unreplaced.
  for (const char* name :
       {"ubergabe.rtf", "unterbr.rtf", "wieder.rtf", "fertigst.rtf", "anw.rtf", "progetto.rtf"}) {
    const auto out = Run(std::string("fill ") + name + " " + project_ + " --statement 1");
    EXPECT_EQ(out.status, 0) << name << out.out.substr(0, 300);
    EXPECT_TRUE(out.out.starts_with("{\\rtf1")) << name;
    EXPECT_EQ(out.out.find("#1"), std::string::npos) << name;
  }
  // The date is given as 05.03.2024 and has to come out in Italian form, with the month's name and
  // the requested number.
  const auto minute = Run("print new-prices " + project_ + " --number 4 --date 05.03.2024");
  EXPECT_EQ(minute.status, 0) << minute.out.substr(0, 300);
  for (const char* e : {"N. 4", "05/03/2024", "Marzo", "Descrizione/Beschreibung"}) {
    EXPECT_NE(minute.out.find(e), std::string::npos) << e;
  }
}

TEST_F(FillCli, FaultsGoToStandardErrorWithTheirLines) {
  Write("t.rtf", "{\\rtf1 #203\\par\r\n#999 #1a5\\par\r\n#abc #10");
  const std::string file = t_.Str() + "out.rtf";
  const auto out = Run("fill '" + t_.Str() + "t.rtf' " + project_ + " --output '" + file + "'");
  // Faults give status 1 even though the document is still written.
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.out.find("Zeile 2: Il modello contiene il codice #999 non riconosciuto."),
            std::string::npos)
      << out.out;
  EXPECT_NE(out.out.find("Zeile 2: Il modello contiene un identificativo (1a5) scorretto"),
            std::string::npos);
  EXPECT_NE(out.out.find("Zeile 3: Ein Kode wurde nicht erkannt"), std::string::npos);
  EXPECT_NE(out.out.find("Zeile 3: Ein Kode ist am Zeilenende unvollst"), std::string::npos);
  // The document is written with the faulty codes as they stand.
  const std::string doc = ReadBytes(file);
  EXPECT_NE(doc.find("#999 #1a5"), std::string::npos);
  EXPECT_NE(doc.find("#abc #10"), std::string::npos);
  // Only #203 is replaced, so it disappears while the faulty codes stay.
  EXPECT_EQ(doc.find("#203"), std::string::npos);
}

TEST_F(FillCli, UserTemplateReplacesTheShippedOneAndMissingOnesAreTold) {
  // A neupreis.rtf in the program folder given by --program-dir is used instead of the shipped
  // one, and #188 takes the number 7.
  Write("prog/neupreis.rtf", "own #188");
  const auto own = Run("print new-prices " + project_ + " --program-dir '" + t_.Str() +
                       "prog' --number 7");
  EXPECT_EQ(own.status, 0);
  EXPECT_EQ(own.out, "own 7");
  // The certificate's template in the models folder replaces the shipped one.
  Write("home/valmor32/models/ANW.rtf", "own certificate #140");
  const auto certificate = Run("fill anw.rtf " + project_ + " --statement 2 --program-dir '" +
                               t_.Str() + "prog'");
  EXPECT_EQ(certificate.status, 0);
  // The models folder's ANW.rtf matches the requested anw.rtf despite the different case, and #140
  // becomes the statement number 2.
  EXPECT_EQ(certificate.out, "own certificate 2");
  // An unknown template name is a runtime failure with status 1, and the message names the file.
  const auto missing = Run("fill nothing.rtf " + project_);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("Modello "), std::string::npos);
  EXPECT_NE(missing.out.find("nothing.rtf non trovato"), std::string::npos);
}

TEST_F(FillCli, ReversedRangeIsRefused) {
  // A range whose start lies after its end is refused with status 1, not as a usage error, and the
  // message is in the requested language.
  const auto out = Run("print new-prices " + project_ + " --from 5 --to 3 --lang it");
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.out.find("Intervallo scorretto"), std::string::npos) << out.out;
}

}  // namespace
