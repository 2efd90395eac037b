// valmor-cli export bill on the sample project of a fresh workspace: the
// same workbook as the window's, its options and its usage errors.
#include <gtest/gtest.h>

#include "platform/sheet/cell_address.h"
#include "platform/sheet/xlsx_reader.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace valmor::testing {
namespace {

class BillCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT so that a failed workspace setup stops the test before any export runs. project_ then
    // holds the quoted project path followed by the quoted --texts folder, both built by appending
    // to t_.Str(), ready to paste into a command line.
    ASSERT_EQ(InitSampleWorkspace(t_.Str()).status, 0);
    project_ =
        "'" + t_.Str() + "home/valmor32/proj/beispiel' --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  CliResult Run(const std::string& args) { return RunCliAt(t_.Str(), args); }
  std::string Output() const { return t_.Str() + "bill.xlsx"; }
  // Reads a cell of the first sheet by its A1 name and gives an empty string for an unset cell.
  // The name must parse, because `at` is dereferenced without a check.
  std::string Text(const sheet::Workbook& book, const char* name) const {
    const auto at = sheet::ParseCellName(name);
    const sheet::Cell* cell = book.SheetAt(0).Find(at->row, at->column);
    return cell ? cell->text : "";
  }
  TempFolder t_;
  std::string project_;
};

TEST_F(BillCli, WritesTheWorkbookInTheChosenLanguage) {
  // No --lang is given, so column B's header is the German one, and with no --password the sheet
  // stays unprotected.
  auto run = Run("export bill " + project_ + " --variant 0 --output '" + Output() + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  auto read = sheet::ReadXlsx(Output());
  ASSERT_TRUE(read.workbook);
  EXPECT_EQ(Text(*read.workbook, "B78"), "Kode");
  EXPECT_FALSE(read.workbook->SheetAt(0).protection.on);

  // The run writes to the same output path again, so the second read sees only the new file:
  // Italian headings and, because a password is given, a protected sheet.
  run = Run("export bill " + project_ +
            " --variant 0 --lang it --renumber --safety-separate --no-prices --password abc "
            "--output '" + Output() + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  read = sheet::ReadXlsx(Output());
  ASSERT_TRUE(read.workbook);
  EXPECT_EQ(Text(*read.workbook, "B78"), "Codice Art.");
  EXPECT_EQ(Text(*read.workbook, "A51"), "Allegato 3 - lista delle lavorazioni e forniture");
  EXPECT_TRUE(read.workbook->SheetAt(0).protection.on);
}

TEST_F(BillCli, UsageErrors) {
  // Each case pairs arguments with a text that the error output must contain: no --output, an
  // 11-character password over the ten allowed, no --variant, and an unknown option.
  const std::pair<std::string, const char*> cases[] = {
      {"export bill " + project_ + " --variant 0", "--output"},
      {"export bill " + project_ + " --variant 0 --output x.xlsx --password 12345678901",
       "10 Zeichen"},
      {"export bill " + project_ + " --output x.xlsx", "--variant"},
      {"export bill " + project_ + " --variant 0 --output x.xlsx --colour", "--colour"},
  };
  for (const auto& [args, reason] : cases) {
    const auto run = Run(args);
    // Every usage error must exit with status 2.
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.out.find(reason), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace valmor::testing
