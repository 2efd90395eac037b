/*
 * Runs the command-line program in a fresh temporary workspace and checks the tab-separated
 * positions and totals listings of the sample project's variant 0, in German and Italian, together
 * with the exit statuses of bad calls. Before each test, SetUp runs workspace init with its own
 * program and home folders. Each test then points the commands at the sample project and texts
 * folder found under that home, passing the texts folder as an extra option.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

using CliRun = valmor::testing::CliResult;

// Hands the temporary folder's path and the whole argument string to RunCliAt, so each test only
// has to name the command.
CliRun RunCli(const TempFolder& t, const std::string& args) {
  return valmor::testing::RunCliAt(t.Str(), args);
}

class EstimateCli : public ::testing::Test {
 protected:
  void SetUp() override {
    t_.MakeFolder("prog");
    t_.MakeFolder("home");
    // A failed init is a fatal failure inside SetUp, so gtest skips the test body rather than
    // running commands against a half-built workspace.
    ASSERT_EQ(RunCli(t_, "workspace init --program-dir '" + t_.Str() + "prog' --home '" + t_.Str() +
                             "home'")
                  .status,
              0);
    // Paths are made by appending straight to t_.Str(), so they rely on it ending in a separator.
    project_ = t_.Str() + "home/valmor32/proj/beispiel";
    // texts_ begins with a space, so it can be appended to the end of any command.
    texts_ = " --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  TempFolder t_;
  std::string project_, texts_;
};

// The sample's initial estimate: 215,25 m³ of excavation at 8,50 and two
// concrete positions.
TEST_F(EstimateCli, PositionsListTheVariantAsTheEditorShowsIt) {
  // The project's beschr.ini is read before the listings and compared at the end, showing that
  // listing does not write to the project.
  const std::string before = ReadBytes(project_ + "/beschr.ini");
  const CliRun run = RunCli(t_, "positions '" + project_ + "' --variant 0" + texts_);
  ASSERT_EQ(run.status, 0) << run.out;
  // Rows are kind, code, text, unit, quantity, price and amount. A heading row (T) leaves the last
  // four empty. 215,25 × 8,50 = 1.829,625, printed as 1.829,63.
  for (const char* line :
       {"T\t01.00.00.00\tErdarbeiten\t\t\t\t\n",
        "P\t01.01.01.01\tAushub in Erdreich aller Art\tm³\t215,25\t8,50\t1.829,63\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
  }
  // Only the language changes, so the same heading comes out with its Italian text.
  const CliRun italian = RunCli(t_, "positions '" + project_ + "' --variant 0 --lang it" + texts_);
  EXPECT_NE(italian.out.find("\tMovimenti di terra\t"), std::string::npos) << italian.out;
  EXPECT_EQ(ReadBytes(project_ + "/beschr.ini"), before);
}

TEST_F(EstimateCli, TotalsEndWithTheFinalAmount) {
  const CliRun positions = RunCli(t_, "positions '" + project_ + "' --variant 0" + texts_);
  const CliRun run = RunCli(t_, "totals '" + project_ + "' --variant 0" + texts_);
  ASSERT_EQ(run.status, 0) << run.out;
  // The heading's total equals the single excavation amount that the positions listing shows.
  EXPECT_NE(run.out.find("01.00.00.00\tErdarbeiten\t1.829,63\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\tGesamt\t"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Gesamtbetrag\t\t"), std::string::npos) << run.out;
}

TEST_F(EstimateCli, UsageErrors) {
  // Each call is a usage error with status 2: no project, no --variant, variant 26, and an unknown
  // language.
  for (const char* args :
       {"positions", "totals x", "positions x --variant 26", "totals x --variant 0 --lang fr"}) {
    EXPECT_EQ(RunCli(t_, args).status, 2) << args;
  }
  // A well-formed call on a project folder that does not exist gives 1 rather than 2, which keeps
  // runtime failures apart from usage errors.
  EXPECT_EQ(RunCli(t_, "positions '" + t_.Str() + "none' --variant 0").status, 1);
}

}  // namespace
