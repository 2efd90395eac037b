// valmor-cli print register on the sample project of a fresh workspace: the
// document in its formats and languages with the statement's total, and the
// refusals that write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

// Fixture that creates the sample workspace. It keeps the project folder unquoted in folder_ so
// tests can inspect the project's files directly, and keeps the quoted command arguments in
// project_.
class PrintRegisterCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    folder_ = t_.Str() + "home/valmor32/proj/beispiel";
    project_ = "'" + folder_ + "' --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  valmor::testing::CliResult Run(const std::string& args) {
    return valmor::testing::RunCliAt(t_.Str(), args);
  }
  TempFolder t_;
  std::string folder_;
  std::string project_;
};

// Every case must show the same total, 3.569,63, whatever the language or format. Only the default
// case is checked for the landscape section marker (\lndscpsxn), and only the plain Italian case
// for the "Pagina" text.
TEST_F(PrintRegisterCli, FormatsAndLanguagesShowTheStatementsTotal) {
  // Statement 1 printed first: the register's total equals its stored one.
  ASSERT_EQ(Run("print statement " + project_ + " --statement 1 --output '" + t_.Str() + "s1.rtf'")
                .status,
            0);
  struct Case {
    std::string args;
    std::vector<std::string> expected;
  } cases[] = {
      {"",
       {"Buchhaltungsregister Nr. 1", "Aushub in Erdreich aller Art", "3.569,63",
        "Nettorestguthaben der Baufirma", "\\lndscpsxn"}},
      {" --lang it --format plain",
       {"Registro di contabilit\xE0 No. 1", "3.569,63", "Credito netto dell'impresa", "Pagina"}},
      {" --lang both", {"LIBRETTO BUCH", "Totale dei lavori eseguiti", "3.569,63"}},
  };
  for (const Case& c : cases) {
    // All cases write to the same r.rtf, so each run must replace the previous case's file for the
    // checks to mean anything.
    const std::string file = t_.Str() + "r.rtf";
    const auto out =
        Run("print register " + project_ + " --statement 1 --output '" + file + "'" + c.args);
    ASSERT_EQ(out.status, 0) << c.args << out.out;
    // Statement 1 was just printed, so its stored totals match, and the register must not report
    // any statement as printed anew.
    EXPECT_EQ(out.out.find("neu gedruckt"), std::string::npos) << out.out;
    const std::string bytes = ReadBytes(file);
    for (const std::string& text : c.expected) {
      EXPECT_NE(bytes.find(text), std::string::npos) << c.args << ": " << text;
    }
  }
}

// The comparison percentages and differences follow from the quantities: 215,25 of 215,25 is
// 100,00%, 19,87 minus 12 is 7,87, and variant 1's 255,15 minus 215,25 is 39,90.
TEST_F(PrintRegisterCli, TheComparisonTableFollowsTheRegister) {
  // Book 1 executes 215,25 m³ of 01.01.01.01, which the original estimates
  // exactly and variant 1 at 255,15; of 02.01.01.01 12 against 19,87.
  struct Case {
    std::string args;
    std::vector<std::string> expected;
  } cases[] = {
      {" --compare",
       {"Vergleichaufstellung, Baufortschritt 1 ", "BFS 1 am 22.04.2024", "(100,00%)", "215,25",
        "19,87", "7,87", "124,20"}},
      {" --compare --variant 1 --lang it",
       {"Quadro comparativo di confronto, S.A.L. 1 ", "SAL 1 al 22/04/2024", "255,15", "39,90"}},
      {" --compare --lang both", {"ARTICOLO POSITION", "Totale/Gesamt m\xB3", "(100,00%)"}},
      // Without table the comparison is the monolingual table.
      {" --compare --format plain", {"POSITION", "\\trowd", "Gesamt m\xB3", "(100,00%)"}},
  };
  for (const Case& c : cases) {
    const std::string file = t_.Str() + "c.rtf";
    const auto out =
        Run("print register " + project_ + " --statement 1 --output '" + file + "'" + c.args);
    ASSERT_EQ(out.status, 0) << c.args << out.out;
    const std::string bytes = ReadBytes(file);
    // The comparison follows the register in the same file, so its heading is located first and
    // the checks are confined to it.
    const std::size_t table = bytes.find("Vergleichaufstellung");
    ASSERT_NE(table, std::string::npos) << c.args;
    for (const std::string& text : c.expected) {
      // The search starts at the last \sect before the heading, so each text must lie in the
      // comparison's section, not in the register before it. If no \sect precedes the heading,
      // rfind returns npos and every find then fails.
      EXPECT_NE(bytes.find(text, bytes.rfind("\\sect", table)), std::string::npos)
          << c.args << ": " << text;
    }
    // No difference may be rounded to a negative zero.
    EXPECT_EQ(bytes.find("-0,00"), std::string::npos) << c.args;
  }
  // The register alone without --compare.
  const std::string plain = t_.Str() + "p.rtf";
  ASSERT_EQ(Run("print register " + project_ + " --statement 1 --output '" + plain + "'").status,
            0);
  // Without --compare the file holds the register alone.
  EXPECT_EQ(ReadBytes(plain).find("Vergleichaufstellung"), std::string::npos);
  // A variant the project lacks writes nothing; the comparison's options
  // need --compare.
  const std::string none = t_.Str() + "none.rtf";
  // A variant the project lacks is a runtime refusal with status 1, and the output file must stay
  // empty.
  EXPECT_EQ(Run("print register " + project_ + " --statement 1 --compare --variant 3 --output '" +
                none + "'")
                .status,
            1);
  EXPECT_TRUE(ReadBytes(none).empty());
  // Each of these is a usage error with status 2: variant options without --compare, a non-numeric
  // variant, 25, and --variant with no value.
  for (const char* args : {" --variant 1", " --new-prices-in-variant", " --compare --variant x",
                           " --compare --variant 25", " --compare --variant"}) {
    EXPECT_EQ(Run("print register " + project_ + " --statement 1" + args).status, 2) << args;
  }
}

// The summary line for section 1 carries the quantity 215,25 and the amount 1.829,63. Without
// --with-lists, the daywork list heading must not appear.
TEST_F(PrintRegisterCli, TheSummaryTotalsEachPositionPerStatement) {
  const std::string file = t_.Str() + "s.rtf";
  const auto out =
      Run("print summary " + project_ + " --statement 1 --dates --output '" + file + "'");
  ASSERT_EQ(out.status, 0) << out.out;
  const std::string bytes = ReadBytes(file);
  for (const std::string text :
       {std::string("BUCHHALTUNGSREGISTER: ZUSAMMENFASSUNG"), std::string("1 - 08.04.2024"),
        std::string("Summe f\xFCr Bauabschnitt 1\\tab \\tab 215,25\\tab 1.829,63")}) {
    EXPECT_NE(bytes.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(bytes.find("Liste der Regiearbeiten"), std::string::npos);
  // A statement the project does not have gives status 1.
  EXPECT_EQ(Run("print summary " + project_ + " --statement 9").status, 1);
}

// A filter value that is syntactically present but refused gives status 1, not 2, and leaves the
// output file empty.
TEST_F(PrintRegisterCli, RefusalsWriteNothing) {
  const std::string file = t_.Str() + "none.rtf";
  const auto filter =
      Run("print register " + project_ + " --statement 1 --filter 'A;B' --output '" + file + "'");
  EXPECT_EQ(filter.status, 1) << filter.out;
  EXPECT_TRUE(ReadBytes(file).empty());
  EXPECT_EQ(Run("print register " + project_ + " --statement 9").status, 1);
  for (const char* args :
       {" --format wide", " --currency dollar", " --annex 12345678", " --filter", " --tables"}) {
    EXPECT_EQ(Run("print register " + project_ + " --statement 1" + args).status, 2) << args;
  }
  // Running with no arguments prints a usage text that names the register's syntax.
  EXPECT_NE(Run("").out.find("print register PROJECTDIR --statement S"), std::string::npos);
}

// Name -> bytes and time stamp of every file of `folder` but the scratch table's.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> ProjectFiles(
    const std::string& folder) {
  // Keyed by full path. Comparing two of these maps catches rewritten, touched, created or removed
  // files alike.
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The name test covers contab.dbf and its contabk1/contabk2 indexes. A file inside a folder
    // named contab.dbf is still included, because only the file's own name is tested.
    if (!entry.is_regular_file() || name.starts_with("contab")) continue;
    files[entry.path().string()] = {ReadBytes(entry.path()), entry.last_write_time()};
  }
  return files;
}

// The register writes no scratch table. The summary with lists then creates the table and its two
// indexes, and every other project file must stay unchanged.
TEST_F(PrintRegisterCli, TheSummarysScratchTableIsTheOneFileWrittenIntoTheProject) {
  const auto before = ProjectFiles(folder_);
  const std::string output = " --statement 1 --output '" + t_.Str() + "out.rtf'";
  ASSERT_EQ(Run("print register " + project_ + output).status, 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/contab.dbf"));
  const auto out = Run("print summary " + project_ + output + " --with-lists");
  ASSERT_EQ(out.status, 0) << out.out;
  // The sample's three entries and the two entries of its daywork list.
  const std::string table = ReadBytes(folder_ + "/contab.dbf");
  // At least 9 bytes guarantee that header byte 4 exists.
  ASSERT_GT(table.size(), 8u);
  // In the dBASE header, bytes 4 to 7 hold the little-endian record count, so 3 + 2 = 5 fits in
  // the low byte.
  EXPECT_EQ(static_cast<unsigned char>(table[4]), 5);
  for (const char* tag : {"/contabk1.ntx", "/contabk2.ntx"})
    EXPECT_TRUE(std::filesystem::exists(folder_ + tag)) << tag;
  EXPECT_TRUE(ProjectFiles(folder_) == before);
}

TEST_F(PrintRegisterCli, AProjectFolderWithoutRoomForTheScratchTablePrintsNoSummary) {
  // A folder in the table's place: no one, not even the superuser, can
  // replace it with the table.
  std::filesystem::create_directories(folder_ + "/contab.dbf");
  TempFolder::WriteFile(folder_ + "/contab.dbf/kept", "x");
  const auto before = ProjectFiles(folder_);
  // Each language must give its own error prefix followed by the blocked path, status 1, and no
  // output file.
  for (const auto& [language, message] :
       {std::pair{"de", "valmor-cli print: Fehler: "}, {"it", "valmor-cli print: Errore: "}}) {
    const std::string file = t_.Str() + language + ".rtf";
    const auto out = Run("print summary " + project_ + " --statement 1 --lang " + language +
                         " --output '" + file + "'");
    EXPECT_EQ(out.status, 1) << out.out;
    EXPECT_NE(out.out.find(message + folder_ + "/contab.dbf"), std::string::npos) << out.out;
    EXPECT_FALSE(std::filesystem::exists(file)) << language;
  }
  // The register needs no scratch table.
  EXPECT_EQ(
      Run("print register " + project_ + " --statement 1 --output '" + t_.Str() + "r.rtf'").status,
      0);
  // The snapshot also covers contab.dbf/kept, so neither command may disturb the blocking folder.
  EXPECT_TRUE(ProjectFiles(folder_) == before);
}

}  // namespace
