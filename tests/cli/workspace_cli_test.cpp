/*
 * Checks workspace init and settings, together with valmor-cli's top-level usage errors, --version
 * and --help; every run keeps its home and config inside a temp folder. The first init writes
 * valmor.ini with the project folder under the temp home. A second init reports that it is already
 * configured and leaves the file byte-identical, and settings then reads the folders back. The
 * help test also requires every line after "Commands:" to be indented.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

using CliRun = valmor::testing::CliResult;

// valmor-cli with HOME and XDG_CONFIG_HOME inside `t`.
CliRun RunCli(const TempFolder& t, const std::string& args) {
  return valmor::testing::RunCliAt(t.Str(), args);
}

TEST(CliWorkspace, InitOnceThenLeavesTheUserAlone) {
  TempFolder t;
  t.MakeFolder("prog");
  const CliRun first = RunCli(t, "workspace init --program-dir '" + t.Str() + "prog'");
  EXPECT_EQ(first.status, 0) << first.out;
  EXPECT_NE(first.out.find("created"), std::string::npos);
  const std::string ini = ReadBytes(t.Path() / "prog/valmor.ini");
  // The ini lines end in CRLF, and the project path has no trailing separator here, although
  // settings prints it with one.
  EXPECT_NE(ini.find("projekt32=" + t.Str() + "home/valmor32/proj\r\n"), std::string::npos);

  const CliRun second = RunCli(t, "workspace init --program-dir '" + t.Str() + "prog'");
  EXPECT_EQ(second.status, 0);
  EXPECT_NE(second.out.find("already configured"), std::string::npos);
  EXPECT_EQ(ReadBytes(t.Path() / "prog/valmor.ini"), ini);

  const CliRun settings = RunCli(t, "settings --program-dir '" + t.Str() + "prog'");
  EXPECT_EQ(settings.status, 0);
  EXPECT_NE(settings.out.find("projects\t" + t.Str() + "home/valmor32/proj/\n"), std::string::npos);
  EXPECT_NE(settings.out.find("folders exist\tyes"), std::string::npos);
}

TEST(CliWorkspace, UsageErrorsAndVersion) {
  TempFolder t;
  EXPECT_EQ(RunCli(t, "workspace").status, 2);
  EXPECT_EQ(RunCli(t, "workspace init").status, 2);
  EXPECT_EQ(RunCli(t, "workspace init --program-dir").status, 2);
  EXPECT_EQ(RunCli(t, "settings --bogus").status, 2);
  const CliRun version = RunCli(t, "--version");
  EXPECT_EQ(version.status, 0);
  // rfind with start 0 is a prefix test: it is 0 only when the output begins with "valmor-cli ".
  EXPECT_EQ(version.out.rfind("valmor-cli ", 0), 0u);
  const CliRun help = RunCli(t, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("workspace init"), std::string::npos);
  // Every line of the command list is indented, the second form of a
  // command ("print list") too.
  const size_t commands = help.out.find("Commands:\n");
  ASSERT_NE(commands, std::string::npos);
  // 10 is the length of "Commands:\n", so the list starts right after the heading.
  std::istringstream list(help.out.substr(commands + 10));
  for (std::string line; std::getline(list, line);) EXPECT_TRUE(line.starts_with("  ")) << line;
  EXPECT_NE(help.out.find("\n  print list "), std::string::npos);
}

}  // namespace
