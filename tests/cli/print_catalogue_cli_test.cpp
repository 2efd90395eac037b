// valmor-cli print catalogue on archives made here.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/active_code_structure.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/main_db.h"
#include "store/text_db.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace valmor {
namespace {

namespace fs = std::filesystem;
using store::TextKind;
using testing::RunCliAt;

// Creates a text archive of the given kind at path and writes three entries. euro is passed to
// Create as the archive's currency flag. A failed ASSERT here returns only from this helper.
void MakeArchive(const fs::path& path, TextKind kind, bool euro) {
  SetKeyFormat(kDefaultKeyFormat);
  store::TMainDB mainDb;
  ScriptedInteraction quiet;
  store::TTextDB texts(mainDb, quiet);
  ASSERT_TRUE(texts.Create(path, true, kind, kDefaultKeyFormat, euro));
  ASSERT_FALSE(texts.Open(path, kind).empty());
  const struct {
    const char* code;
    const char* german;
    const char* italian;
    // The first entry has a two-line German text, used to tell short from long text. The second
    // has price 0. The third lies under group 02, for the range checks.
    double price;
  } entries[] = {{"01.02.03.04", "Putz innen\r\nzweite Zeile", "Intonaco interno", 12.5},
                 {"01.02.03.05", "Estrich", "Massetto", 0},
                 {"02.01.01.01", "Fliesen", "Piastrelle", 1234.5}};
  for (const auto& e : entries) {
    store::TText text;
    text.code = e.code;
    text.unitGerman = "m";
    text.unitItalian = "ml";
    text.fullGerman = e.german;
    text.fullItalian = e.italian;
    text.price = e.price;
    ASSERT_TRUE(texts.Write(kind, text));
  }
}

class PrintCatalogueCli : public ::testing::Test {
 protected:
  // The home and config folders are created under the test root before any run.
  PrintCatalogueCli() {
    fs::create_directories(root_ + "home");
    fs::create_directories(root_ + "config");
  }
  // Runs the command with `args` after "print catalogue" and gives the
  // document written to out.rtf.
  testing::CliResult Run(const std::string& args) {
    // out_ is removed first, so a refused run can be shown to write nothing and Document reads
    // only this run's output.
    fs::remove(out_);
    return RunCliAt(root_, "print catalogue " + args + " --output '" + out_.string() + "'");
  }
  std::string Document() const { return testing::ReadBytes(out_); }

  testing::TempFolder folder_;
  // folder_ is declared before root_ and out_, so it is built first and its path is ready for
  // their initializers.
  std::string root_ = folder_.Str();
  fs::path out_ = folder_.Path() / "out.rtf";
};

TEST_F(PrintCatalogueCli, SpecialPositionsInEachLanguage) {
  const fs::path archive = folder_.MakeFolder("sp") / "spez";
  MakeArchive(archive, TextKind::kSpecial, true);
  const std::string table = "'" + archive.string() + ".dbf'";

  auto result = Run(table);
  ASSERT_EQ(result.status, 0) << result.out;
  std::string doc = Document();
  EXPECT_NE(doc.find("SONDERPOSITIONEN spez"), std::string::npos);
  // The defaults are German, short text and the archive's euro, so 12.5 prints as 12,50 and the
  // zero price as 0,00.
  EXPECT_NE(doc.find("*01.02.03.04\\tab m\\tab 12,50\\tab Euro\\par"), std::string::npos);
  EXPECT_NE(doc.find("*01.02.03.05\\tab m\\tab 0,00\\tab Euro\\par"), std::string::npos);
  EXPECT_NE(doc.find("Putz innen\\par"), std::string::npos);
  EXPECT_EQ(doc.find("zweite Zeile"), std::string::npos);  // the short text

  // With --lang it, --long and --currency lire, the Italian unit and texts are printed and prices
  // appear in lire without decimals.
  ASSERT_EQ(Run(table + " --lang it --long --currency lire").status, 0);
  doc = Document();
  EXPECT_NE(doc.find("*01.02.03.05\\tab ml\\tab 0\\tab lire\\par"), std::string::npos);
  EXPECT_NE(doc.find("*01.02.03.04\\tab ml\\tab 24.203\\tab lire\\par"), std::string::npos);
  EXPECT_NE(doc.find("Intonaco interno\\par"), std::string::npos);

  // With both languages and long text, both German lines are printed before the Italian one. --to
  // 01.02 still includes the 01.02 entries but excludes 02.01.01.01.
  ASSERT_EQ(Run(table + " --lang both --long --from 01.02.03.04 --to 01.02").status, 0);
  doc = Document();
  EXPECT_NE(doc.find("Putz innen\\par \r\nzweite Zeile\\par \r\nIntonaco interno\\par"),
            std::string::npos);
  EXPECT_NE(doc.find("Seite/pagina"), std::string::npos);
  EXPECT_EQ(doc.find("02.01.01.01"), std::string::npos);

  // --no-title drops the heading line. A range with the same start and end keeps only that one
  // code.
  ASSERT_EQ(Run(table + " --no-title --from 01.02.03.05 --to 01.02.03.05").status, 0);
  doc = Document();
  EXPECT_EQ(doc.find("SONDERPOSITIONEN"), std::string::npos);
  EXPECT_NE(doc.find("*01.02.03.05"), std::string::npos);
  EXPECT_EQ(doc.find("*01.02.03.04"), std::string::npos);
}

TEST_F(PrintCatalogueCli, ProjectTextsTakeTheProjectsTitleValues) {
  const fs::path project = folder_.MakeFolder("P17");
  // The project's beschr.ini supplies the code P-17 and the German title, and its [RtfTxt] section
  // sets the left page margin.
  folder_.Write("P17/beschr.ini",
                "[fix]\r\nprojkode=P-17\r\ntit1ge=Neubau Schule\r\ntit1it=Nuova scuola\r\n"
                "[RtfTxt]\r\npgleft=31\r\n");
  MakeArchive(project / "text", TextKind::kProject, true);
  const auto result = Run("'" + (project / "text.dbf").string() + "'");
  ASSERT_EQ(result.status, 0) << result.out;
  const std::string doc = Document();
  EXPECT_NE(doc.find("PROJEKTTEXTE P-17"), std::string::npos);
  EXPECT_NE(doc.find("Neubau Schule"), std::string::npos);
  EXPECT_NE(doc.find("\\margl1760"), std::string::npos);  // the project's layout: 31 mm
  EXPECT_NE(doc.find("*01.02.03.04"), std::string::npos);

  // --kind titles the list otherwise.
  ASSERT_EQ(Run("'" + (project / "text.dbf").string() + "' --kind standard").status, 0);
  EXPECT_NE(Document().find("STANDARDTEXTE text"), std::string::npos);
  // Read as standard texts, the archive lists none of the entries that were written as project
  // texts.
  EXPECT_EQ(Document().find("*01.02.03.04"), std::string::npos);
}

TEST_F(PrintCatalogueCli, RefusalsAndFailures) {
  const fs::path archive = folder_.MakeFolder("sp") / "spez";
  MakeArchive(archive, TextKind::kSpecial, false);
  const std::string table = "'" + archive.string() + ".dbf'";
  // Each case pairs the arguments with the expected status and a text that the output must
  // contain.
  struct Case {
    std::string args;
    int status;
    const char* says;
  };
  // --from 03 matches no position and gives 1. A bad --kind or --currency, --from without a value,
  // no table and an extra argument are usage errors (2). A missing file gives 1 and is named in
  // the message.
  const Case cases[] = {
      {table + " --from 03", 1, "Keine Position gefunden"},
      {table + " --kind other", 2, "--kind"},
      {table + " --currency dollar", 2, "--currency"},
      {table + " --from", 2, "--from"},
      {"", 2, "Tabelle fehlt"},
      {table + " extra", 2, "extra"},
      {"'" + (folder_.Path() / "none.dbf").string() + "'", 1, "none.dbf"},
  };
  for (const Case& c : cases) {
    const auto result = Run(c.args);
    EXPECT_EQ(result.status, c.status) << c.args << "\n" << result.out;
    EXPECT_NE(result.out.find(c.says), std::string::npos) << c.args << "\n" << result.out;
    // No failing case may leave out.rtf behind.
    EXPECT_FALSE(fs::exists(out_)) << c.args;
  }
  // An --output name ending in .txt is a usage error. RunCliAt is called directly so that Run's
  // own --output is not added.
  const auto badOutput = RunCliAt(root_, "print catalogue " + table + " --output x.txt");
  EXPECT_EQ(badOutput.status, 2);

  // A lire archive prints lire by default, the euro on request.
  ASSERT_EQ(Run(table).status, 0);
  EXPECT_NE(Document().find("*01.02.03.04\\tab m\\tab 13\\tab Lire"), std::string::npos);
  ASSERT_EQ(Run(table + " --currency euro").status, 0);
  EXPECT_NE(Document().find("*01.02.03.04\\tab m\\tab 0,01\\tab Euro"), std::string::npos);
}

}  // namespace
}  // namespace valmor
