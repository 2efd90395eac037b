// valmor-cli print cost-estimate on the sample project of a fresh workspace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/office/document_conversion.h"
#include "platform/office/process_runner.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

class PrintCli : public ::testing::Test {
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

TEST_F(PrintCli, RichTextToStandardOutputOrFile) {
  const auto out = Run("print cost-estimate " + project_ + " --variant 0");
  ASSERT_EQ(out.status, 0) << out.out;
  EXPECT_TRUE(out.out.starts_with("{\\rtf1")) << out.out.substr(0, 200);
  for (const char* expected :
       {"KOSTENBERECHNUNG", "Erdarbeiten", "1.829,63", "8.238,06", "AUSSCHREIBUNGSSUMME"}) {
    EXPECT_NE(out.out.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(out.out.find("RIEPILOGO"), std::string::npos);

  const std::string file = t_.Str() + "both.rtf";
  const auto both = Run("print cost-estimate " + project_ +
                        " --variant 0 --lang both --tables --output '" + file + "'");
  ASSERT_EQ(both.status, 0) << both.out;
  const std::string bytes = ReadBytes(file);
  for (const char* expected : {"\\landscape", "RIEPILOGO IN EURO",
                               "\xDC"
                               "BERSICHT IN EURO",
                               "Movimenti di terra", "Erdarbeiten"}) {
    EXPECT_NE(bytes.find(expected), std::string::npos) << expected;
  }
}

TEST_F(PrintCli, PdfThroughTheWordProcessor) {
  if (valmor::office::OfficeProgram().empty() || valmor::office::FindProgram("pdftotext").empty()) {
    GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
  }
  const std::string pdf = t_.Str() + "stima.pdf";
  const auto run =
      Run("print cost-estimate " + project_ + " --variant 0 --lang it --output '" + pdf + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  const auto text =
      valmor::office::RunProcess({"pdftotext", "-layout", pdf, "-"}, std::chrono::seconds(60));
  for (const char* expected :
       {"STIMA DEI LAVORI", "Movimenti di terra", "8.238,06", "RIEPILOGO GENERALE"}) {
    EXPECT_NE(text.output.find(expected), std::string::npos) << expected << text.output;
  }
  EXPECT_FALSE(std::filesystem::exists(t_.Str() + "stima.valmor-tmp.rtf"));
}

TEST_F(PrintCli, EstimateListWithEveryRowOrPositionsOnly) {
  const auto all = Run("print list " + project_ + " --variant 0");
  ASSERT_EQ(all.status, 0) << all.out;
  for (const char* expected : {"FW-2024: Urspr\xFCnglich", "Erdarbeiten", "01.01.01.01\\cell",
                               "1.829,63\\cell", "Gesamt:", "8.238,06\\cell"}) {
    EXPECT_NE(all.out.find(expected), std::string::npos) << expected;
  }
  const auto positions = Run("print list " + project_ + " --variant 0 --positions --lang it");
  ASSERT_EQ(positions.status, 0) << positions.out;
  EXPECT_EQ(positions.out.find("Movimenti di terra"), std::string::npos);
  for (const char* expected : {"FW-2024: Originale", "Totale:", "02.01.01.02\\cell"}) {
    EXPECT_NE(positions.out.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(Run("print list " + project_ + " --variant 0 --tables").status, 2);
}

// Without a word processor a PDF cannot be made: an error, never success.
TEST_F(PrintCli, FailedConversionIsAnError) {
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  ::setenv("PATH", (t_.Str() + "nothing").c_str(), 1);
  const auto run =
      Run("print cost-estimate " + project_ + " --variant 0 --output '" + t_.Str() + "x.pdf'");
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("Das Dokument konnte nicht geschrieben werden / Non"), std::string::npos)
      << run.out;
  EXPECT_FALSE(std::filesystem::exists(t_.Str() + "x.pdf"));
}

// The default page layout of "valmor.ini" beside the program applies to a
// project without a layout of its own, as in the program; so do the user's
// "Nullen am Ende der Kodes nicht drucken" and the footer's document name.
TEST_F(PrintCli, ProgramDefaultsAndUserSettingsApply) {
  // A copy of the program in a folder of its own finds its own "valmor.ini".
  const std::string program = t_.Str() + "prog/valmor-cli";
  std::filesystem::copy_file(VALMOR_CLI, program);
  {
    std::ofstream ini(t_.Str() + "prog/valmor.ini", std::ios::app);
    ini << "[RtfKst]\r\npgleft=35\r\n";
  }
  std::filesystem::create_directories(t_.Str() + "config/valmor32");
  std::ofstream(t_.Str() + "config/valmor32/valmor32.ini") << "[interface]\r\nprtcorti=1\r\n";
  ::setenv("HOME", (t_.Str() + "home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (t_.Str() + "config").c_str(), 1);
  const std::string file = t_.Str() + "stima.rtf";
  std::string out;
  const int status = ::system(("'" + program + "' print cost-estimate " + project_ +
                               " --variant 0 --output '" + file + "' >/dev/null 2>&1")
                                  .c_str());
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const std::string bytes = ReadBytes(file);
  EXPECT_NE(bytes.find("\\margl1988\\margr1136"), std::string::npos);   // 35 mm on the left
  EXPECT_NE(bytes.find("\\b 01\\tab Erdarbeiten"), std::string::npos);  // not 01.00.00.00
  EXPECT_EQ(bytes.find("01.00.00.00"), std::string::npos);

  const auto list = Run("print list " + project_ + " --variant 0");
  EXPECT_NE(list.out.find("\\~01.01\\cell"), std::string::npos);
  EXPECT_EQ(list.out.find("01.01.00.00"), std::string::npos);
}

TEST_F(PrintCli, UsageAndProjectErrors) {
  for (const char* args : {"print", "print price-list x --variant 0",
                           "print cost-estimate x --variant 0 --output a.doc",
                           "print cost-estimate x --lang fr --variant 0"}) {
    EXPECT_EQ(Run(args).status, 2) << args;
  }
  EXPECT_EQ(Run("print cost-estimate '" + t_.Str() + "none' --variant 0").status, 1);
  // A variant without positions: nothing to print.
  const auto empty = Run("print cost-estimate " + project_ + " --variant 7");
  EXPECT_EQ(empty.status, 1) << empty.out;
  EXPECT_NE(empty.out.find("Keine Position gefunden"), std::string::npos) << empty.out;
}

}  // namespace
