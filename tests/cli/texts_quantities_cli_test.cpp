// valmor-cli texts and quantities on archives and projects built here.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <fstream>
#include <iterator>

#include <cstdio>
#include <filesystem>

#include "foundation/active_code_structure.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/text_db.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace valmor {
namespace {

namespace fs = std::filesystem;
using store::TextKind;

using testing::RunCli;

// Builds a special-text archive through TTextDB, then lists it with the CLI.
TEST(TextsCli, ListsTheItemsOfANewLayoutArchive) {
  testing::TempFolder folder;
  SetKeyFormat(kDefaultKeyFormat);
  const fs::path path = folder.MakeFolder("sp") / "spez";
  {
    store::TMainDB mainDb;
    ScriptedInteraction quiet;
    store::TTextDB texts(mainDb, quiet);
    ASSERT_TRUE(texts.Create(path, true, TextKind::kSpecial, kDefaultKeyFormat, true));
    ASSERT_FALSE(texts.Open(path, TextKind::kSpecial).empty());
    store::TText text;
    text.code = "01.02.03.04";
    text.unitGerman = "m²";
    text.unitItalian = "mq";
    text.fullGerman = "Putz\r\nInnen\tseitig";
    text.fullItalian = "Intonaco";
    text.headingGerman = true;
    text.price = 1234.5;
    ASSERT_TRUE(texts.Write(TextKind::kSpecial, text));
  }
  // These bytes are captured before listing, to show that "texts" only reads the archive.
  const auto before = testing::ReadBytes(path.string() + ".dbf");
  std::string out;
  // A bare file path with no command is a usage error.
  ASSERT_EQ(RunCli(path.string() + ".dbf", &out), 2) << out;
  ASSERT_EQ(RunCli("texts " + path.string() + ".dbf", &out), 0) << out;
  // The price 1234.5 is printed in German format as 1.234,50 with EUR. The tab inside the text
  // comes out as the two characters \t, so each record stays on one tab-separated line.
  EXPECT_EQ(out,
            "01.02.03.04\tTT\tm²\tmq\t1.234,50\tEUR\tPutz\tIntonaco\tInnen\\tseitig\tIntonaco\n");
  EXPECT_EQ(testing::ReadBytes(path.string() + ".dbf"), before);
  ASSERT_EQ(RunCli("texts " + (folder.Path() / "none.dbf").string(), &out), 1);
  EXPECT_EQ(RunCli("texts", &out), 2);
}

// Builds an old-layout catalogue with the Python dbf library in cp850 and skips the test when that
// library is not available.
TEST(TextsCli, ReadsAnOldLayoutCatalogueWrittenByPythonDbf) {
  if (std::system("/usr/bin/python3 -c 'import dbf' 2>/dev/null") != 0) {
    GTEST_SKIP() << "python3-dbf is not installed";
  }
  testing::TempFolder folder;
  folder.MakeFolder("d");
  folder.MakeFolder("i");
  const std::string script = R"PY(
import dbf, sys
fields = 'CODICE C(9); MISURA C(10); OVERWRT C(1); TESTO M; PREZZO N(10,0); CTESTO C(65)'
for sub, unit, text in (('d', 'm', b'Rohr \xed 10\x1e\nzweite Zeile'), ('i', 'ml', b'Tubo \x85')):
    t = dbf.Table(sys.argv[1] + '/' + sub + '/alt', fields, dbf_type='db3', codepage='cp850')
    t.open(dbf.READ_WRITE)
    t.append(('01020304 ', unit, 'O', '', 1500, text.decode('cp850')))
    t.close()
)PY";
  folder.Write("make.py", script);
  // The script writes one table named alt into each of the d and i subfolders; listing the one in
  // d also brings in the Italian text from i.
  ASSERT_EQ(std::system(("/usr/bin/python3 " + (folder.Path() / "make.py").string() + " " +
                         folder.Path().string())
                            .c_str()),
            0);
  std::string out;
  ASSERT_EQ(RunCli("texts " + (folder.Path() / "d" / "alt.dbf").string(), &out), 0) << out;
  // The stored code 01020304 is printed grouped under the default key format. The N(10,0) price
  // comes out as 1.500 with no decimals and ITL.
  EXPECT_EQ(out,
            "01.02.03.04\tFF\tm\tml\t1.500\tITL\tRohr ø 10\tTubo à\t"
            "Rohr ø 10\\nzweite Zeile\tTubo à\n");
}

TEST(QuantitiesCli, RecomputesEveryPositionInCodeOrder) {
  testing::TempFolder folder;
  // The same key format is set in-process for writing and in the project's beschr.ini.
  SetKeyFormat("4  SN3SN2SN2SN2");
  folder.Write("proj/beschr.ini", "[buch]\r\nkeyfmt=4  SN3SN2SN2SN2\r\neuro=1\r\n");
  const fs::path project = folder.Path() / "proj";
  {
    store::TMainDB mainDb;
    ScriptedInteraction quiet;
    store::TTextDB texts(mainDb, quiet);
    store::TMassenDB massen(mainDb, texts, quiet);
    ASSERT_TRUE(massen.Create(project / "massen", true));
    ASSERT_TRUE(massen.Open(project, 0, true));
    // Every position gets the price 2,5; only the code, the variant and the lines differ.
    const auto put = [&](const char* code, int variant, std::vector<std::string> lines) {
      store::TMassen position;
      position.code = code;
      position.variant = variant;
      position.price = 2.5;
      position.lines = std::move(lines);
      ASSERT_TRUE(massen.Write(position));
    };
    // Written before the position it refers to: its stored quantity counts
    // that one as 0.
    put("12.1.1.1", 0, {"=[1.2.3.4]*2", "!A", "=1"});
    put("1.2.3.4", 0, {"=2*3", "=1/0"});
    put("1.2.3.4", 1, {"=1000"});
    ASSERT_TRUE(massen.NewVariant(1));
  }
  SetKeyFormat(kDefaultKeyFormat);
  // A safety-cost list still in the old form neither stops the listing nor
  // gets converted by it.
  const std::string oldSafetyList = " 12 1 1 1;100,00\r\n#1\r\n  1 2 3 4;5,00?2\r\n";
  folder.Write("proj/sicherheit", oldSafetyList);
  std::string out;
  ASSERT_EQ(RunCli("quantities " + project.string(), &out), 0) << out;
  EXPECT_EQ(out,
            "1.2.3.4\t0\t2,50\t6,00\t6,00\n"
            "1.2.3.4\t1\t2,50\t1.000,00\t1.000,00\n"
            "12.1.1.1\t0\t2,50\t13,00\t1,00\n");
  // Positions without a selected line are left out.
  ASSERT_EQ(RunCli("quantities " + project.string() + " --variant 0 --labels '!A'", &out), 0);
  EXPECT_EQ(out, "12.1.1.1\t0\t2,50\t1,00\t1,00\n");
  // Two labels give status 1, variant 26 is a usage error, and a missing project gives status 1.
  EXPECT_EQ(RunCli("quantities " + project.string() + " --labels '!A;!!B'", &out), 1);
  EXPECT_EQ(RunCli("quantities " + project.string() + " --variant 26", &out), 2);
  EXPECT_EQ(RunCli("quantities " + (folder.Path() / "none").string(), &out), 1);
  // The old safety-cost list must be byte-identical after all these runs.
  std::ifstream safety(project / "sicherheit", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(safety), {}), oldSafetyList);
}

}  // namespace
}  // namespace valmor
