// The options every valmor-cli command accepts (--lang, --program-dir,
// --texts, --projects, --models), on the sample project of a workspace made
// for a program folder other than valmor-cli's own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::TempFolder;
using CliRun = valmor::testing::CliResult;

class CommonOptionsCli : public ::testing::Test {
 protected:
  void SetUp() override {
    t_.MakeFolder("prog");
    t_.MakeFolder("home");
    ASSERT_EQ(Run("workspace init --program-dir " + Q("prog") + " --home " + Q("home")).status, 0);
    program_ = " --program-dir " + Q("prog");
    project_ = Q("home/valmor32/proj/beispiel");
    texts_ = Q("home/valmor32/txt");
  }
  CliRun Run(const std::string& args) { return valmor::testing::RunCliAt(t_.Str(), args); }
  // A path inside the test's folder, quoted for the shell.
  std::string Q(const std::string& relative) const { return "'" + t_.Str() + relative + "'"; }

  TempFolder t_;
  std::string program_, project_, texts_;
};

// Every command, run on the workspace's files, gives the same status with
// each common option added as without it: the options are taken by all of
// them, and ignored by those that need no working folders.
TEST_F(CommonOptionsCli, EveryCommandTakesEveryOption) {
  const std::string catalogue = Q("home/valmor32/txt/d/muster.dbf");
  // Each command as its name (with a sub-command) and its own arguments.
  const std::vector<std::pair<std::string, std::string>> commands = {
      {"words", " 12,50"},
      {"code", " 01.02.03.04"},
      {"quantity", " < /dev/null"},
      {"table dump", " " + Q("home/valmor32/proj/beispiel/massen.dbf")},
      {"texts", " " + catalogue},
      {"search", " " + catalogue + " Aushub"},
      {"describe", " " + project_},
      {"books", " " + project_},
      {"lists", " " + project_},
      {"quantities", " " + project_},
      {"tree", " " + project_},
      {"positions", " " + project_ + " --variant 0"},
      {"totals", " " + project_ + " --variant 0"},
      {"print list", " " + project_ + " --variant 0"},
      {"print cost-estimate", " " + project_ + " --variant 0"},
      {"settings", ""},
  };
  const std::vector<std::string> options = {
      " --lang it",
      " --lang de",
      " --texts " + texts_,
      " --projects " + Q("home/valmor32/proj"),
      " --models " + Q("home/valmor32/models"),
      " --texts " + texts_ + " --projects " + Q("home/valmor32/proj") + " --models " +
          Q("home/valmor32/models") + " --lang it",
  };
  for (const auto& [name, own] : commands) {
    const std::string command = name + own;
    const CliRun plain = Run(command + program_);
    EXPECT_EQ(plain.status, 0) << command << "\n" << plain.out;
    for (const std::string& option : options) {
      const CliRun run = Run(command + program_ + option);
      EXPECT_EQ(run.status, 0) << command << option << "\n" << run.out;
    }
    // Options before the command's own arguments are taken as well.
    const CliRun first = Run(name + program_ + " --lang it" + own);
    EXPECT_EQ(first.status, 0) << name << " with leading options\n" << first.out;
  }
}

// A common option without its value, or a language other than de and it, is
// a usage error of every command; the refused language is told in both.
TEST_F(CommonOptionsCli, FaultyOptionsAreUsageErrors) {
  for (const char* command :
       {"words 12", "code 1.1.1.1", "table dump x.dbf", "texts x.dbf", "search x.dbf word",
        "describe x", "books x", "lists x", "quantities x", "tree x", "positions x --variant 0",
        "totals x --variant 0", "print list x --variant 0", "settings", "workspace init"}) {
    for (const char* option : {" --texts", " --projects", " --models", " --program-dir", " --lang",
                               " --texts --lang it", " --models ''"}) {
      EXPECT_EQ(Run(std::string(command) + option).status, 2) << command << option;
    }
    const CliRun french = Run(std::string(command) + " --lang fr");
    EXPECT_EQ(french.status, 2) << command;
    EXPECT_NE(french.out.find("--lang verlangt de oder it / --lang richiede de o it"),
              std::string::npos)
        << command << "\n"
        << french.out;
  }
}

// The standard texts are found through the program folder's "valmor.ini",
// as the program finds them, or in the folder --texts names.
TEST_F(CommonOptionsCli, PositionsAndTotalsFindTheWorkspaceTexts) {
  const std::string excavation = "P\t01.01.01.01\tAushub in Erdreich aller Art\tm³\t215,25\t8,50";
  for (const std::string& folders :
       {program_, " --texts " + texts_, " --program-dir " + Q("home") + " --texts " + texts_}) {
    const CliRun positions = Run("positions " + project_ + " --variant 0" + folders);
    ASSERT_EQ(positions.status, 0) << folders << "\n" << positions.out;
    EXPECT_NE(positions.out.find(excavation), std::string::npos) << positions.out;
    const CliRun totals = Run("totals " + project_ + " --variant 0" + folders);
    ASSERT_EQ(totals.status, 0) << folders << "\n" << totals.out;
    EXPECT_NE(totals.out.find("01.00.00.00\tErdarbeiten\t1.829,63\n"), std::string::npos)
        << totals.out;
  }
  // A program folder without settings names no texts folder of the workspace.
  const CliRun elsewhere = Run("positions " + project_ + " --variant 0 --program-dir " + Q("home"));
  EXPECT_EQ(elsewhere.status, 1) << elsewhere.out;
  EXPECT_NE(elsewhere.out.find("Preislisten gesucht in "), std::string::npos) << elsewhere.out;
  const CliRun missing = Run("totals " + project_ + " --variant 0 --program-dir " + Q("none"));
  EXPECT_EQ(missing.status, 1) << missing.out;
  EXPECT_NE(missing.out.find("Das Programmverzeichnis existiert nicht"), std::string::npos)
      << missing.out;
}

TEST_F(CommonOptionsCli, SettingsShowTheFoldersTheOptionsGive) {
  const CliRun run = Run("settings" + program_ + " --texts " + Q("elsewhere/txt") + " --models " +
                         Q("home/valmor32/work"));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("texts\t" + t_.Str() + "elsewhere/txt/\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("models\t" + t_.Str() + "home/valmor32/work/\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("projects\t" + t_.Str() + "home/valmor32/proj/\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("folders exist\tno\n"), std::string::npos) << run.out;
}

}  // namespace
