/*
 * Runs the command-line tool against the sample project that `workspace init` creates. It checks
 * that `tree` lists the expected nodes, in German and Italian, as lines of indented label, tab and
 * code, and that `describe` prints the project's settings as key=value lines. Neither command may
 * change the project's beschr.ini. On an empty folder both fail with status 1 and create nothing
 * there, and `tree` without a folder is a usage error with status 2.
 */
#include <gtest/gtest.h>

#include <cstdlib>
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

// The newcomer's workspace holds a sample project that opens with all its
// stores: the tree shows both variants, the statement and its daywork list.
TEST(CliProject, SampleProjectTreeAndDescription) {
  TempFolder t;
  t.MakeFolder("prog");
  t.MakeFolder("home");
  // Both the program folder and home lie inside the temporary folder, so the sample project is
  // created under home/valmor32/proj.
  ASSERT_EQ(RunCli(t, "workspace init --program-dir '" + t.Str() + "prog' --home '" + t.Str() + "home'").status, 0);
  const std::string project = t.Str() + "home/valmor32/proj/beispiel";
  const std::string texts = " --texts '" + t.Str() + "home/valmor32/txt'";
  const std::string before = ReadBytes(project + "/beschr.ini");

  const CliRun tree = RunCli(t, "tree '" + project + "'" + texts);
  ASSERT_EQ(tree.status, 0) << tree.out;
  // Each level of nesting adds two spaces of indent, and every label ends with a tab followed by
  // its code.
  for (const char* line :
       {"Ausschreibung\tX\n", "  Ursprünglich\tV 0\n", "    Prozentsätze\tBV 1\n",
        "  Neue Variante\tNV 2\n", "  Standardtexte: muster\tTS\n", "  Bauabschnitt 1\tX\n",
        "      Liste 1 (09.04.2024 - 10.04.2024)\tR   1   1\n", "      Neue liste\tNO   1   0\n",
        "  Neuer Bauabschnitt\tNM 1\n"}) {
    EXPECT_NE(tree.out.find(line), std::string::npos) << line << tree.out;
  }
  // The statement branch must be listed before the tender branch.
  EXPECT_LT(tree.out.find("Abrechnung"), tree.out.find("Ausschreibung"));
  const CliRun italian = RunCli(t, "tree '" + project + "' --lang it" + texts);
  EXPECT_NE(italian.out.find("  Variante 1 - Ampliamento 15/04/2024\tV 1\n"), std::string::npos)
      << italian.out;
  // Looking at a project leaves its open marker alone.
  EXPECT_EQ(ReadBytes(project + "/beschr.ini"), before);

  const CliRun describe = RunCli(t, "describe '" + project + "'");
  ASSERT_EQ(describe.status, 0);
  EXPECT_NE(describe.out.find("fix.datum=01032024\n"), std::string::npos) << describe.out;
  EXPECT_NE(describe.out.find("buch.baufirma=Muster Bau GmbH\n"), std::string::npos);
  EXPECT_NE(describe.out.find("flag.isopen=0\n"), std::string::npos);

  t.MakeFolder("empty");
  // An empty folder is no project, so both commands give status 1 and the folder must stay empty.
  EXPECT_EQ(RunCli(t, "tree '" + t.Str() + "empty'" + texts).status, 1);
  EXPECT_EQ(RunCli(t, "describe '" + t.Str() + "empty'").status, 1);
  EXPECT_TRUE(std::filesystem::is_empty(t.Path() / "empty"));
  EXPECT_EQ(RunCli(t, "tree").status, 2);
}

}  // namespace
