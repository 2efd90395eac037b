// The commands books and lists of valmor-cli on a project built by the stores.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "foundation/active_code_structure.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace valmor {
namespace {

// status stays -1 when the process could not be started or did not exit normally.
struct CliRun {
  int status = -1;
  std::string out;
};

// Runs the CLI through the shell with stderr discarded, gathers its standard output in 4096-byte
// chunks and keeps the exit code.
CliRun RunCli(const std::string& arguments) {
  const std::string command = std::string(VALMOR_CLI) + " " + arguments + " 2>/dev/null";
  CliRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  return run;
}

// A project whose accounting lives in the folder "abr" beside it, as
// "buchname" says; lire in a new-layout table.
class CliAccountingTest : public ::testing::Test {
 protected:
  // The project's beschr.ini points its accounting to the folder abr, and euro=0 keeps amounts in
  // lire.
  void SetUp() override {
    ASSERT_TRUE(SetKeyFormat("4M0SN2SN2SN2SN2"));
    const auto accounting = root_.MakeFolder("abr");
    root_.Write("proj/beschr.ini", "[buch]\r\nbuchname=abr\r\neuro=0\r\n");
    root_.Write("abr/beschr.ini", "[buch]\r\neuro=0\r\n");
    dbase::Engine engine;
    engine.Options().autoOpen = false;
    engine.Options().createOverwrites = true;
    ScriptedInteraction ui;
    store::TMsbuDB books(engine);
    ASSERT_TRUE(books.Create(accounting, true));
    ASSERT_TRUE(books.Open(accounting, false));
    for (int n = 1; n <= 2; ++n) {
      store::TMsbu e;
      e.book = n;
      e.number = 1;
      e.code = CodeToStorage("12.1.2.3");
      e.price = 1500;
      e.date = {2004, 3, 4 + n};
      e.lines = {"=2*" + std::to_string(n)};
      ASSERT_TRUE(books.Write(e, ui));
      ASSERT_TRUE(books.LastEntry(n));
    }
    books.Close();
    store::TRegieDB lists(engine);
    for (int slot : {store::kDayworkSlot, store::kRentalSlot}) {
      ASSERT_TRUE(lists.Create(accounting, true, slot));
      ASSERT_TRUE(lists.Open(accounting, false, slot));
    }
    store::TRegie worker;
    worker.statement = 1;
    worker.list = 1;
    worker.name = "Müller";
    worker.code = CodeToStorage("12.1.2.3");
    // 2,5 + 3 = 5,5 hours at 30.000 lire give the daywork total of 165.000.
    worker.price = 30000;
    worker.quantity = 5.5;
    worker.pairs = {{DateToEngine({2004, 3, 5}), 2.5}, {DateToEngine({2004, 3, 6}), 3}};
    ASSERT_TRUE(lists.Write(worker, store::kDayworkSlot));
    ASSERT_TRUE(lists.ComputeTotal(1, 1, store::kRentalSlot));  // an empty rental list
  }
  testing::TempFolder root_;
};

TEST_F(CliAccountingTest, BooksListsEveryEntryOrOneBook) {
  const std::string project = (root_.Path() / "proj").string();
  CliRun run = RunCli("books " + project);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "1\t1\t05.03.2004\t12.01.02.03\t2,00\t1.500\tITL\n"
            "2\t1\t06.03.2004\t12.01.02.03\t4,00\t1.500\tITL\n");
  run = RunCli("books " + project + " --book 2");
  EXPECT_EQ(run.out, "2\t1\t06.03.2004\t12.01.02.03\t4,00\t1.500\tITL\n");
  // Book 0 is refused with status 2; a project folder that does not exist gives status 1.
  EXPECT_EQ(RunCli("books " + project + " --book 0").status, 2);
  EXPECT_EQ(RunCli("books " + (root_.Path() / "none").string()).status, 1);
}

TEST_F(CliAccountingTest, ListsShowEntriesPeriodsAndTotals) {
  const std::string project = (root_.Path() / "proj").string();
  const CliRun run = RunCli("lists " + project + " --statement 1");
  EXPECT_EQ(run.status, 0);
  // The list line carries the first and last dates of the entry's dated quantities; the empty
  // rental list has none.
  EXPECT_EQ(run.out,
            "list\t1\tdaywork\t1\t05.03.2004\t06.03.2004\n"
            "entry\tMüller\t12.01.02.03\t05.03.2004=2,50 06.03.2004=3,00\t5,50\t30.000\n"
            "total\t165.000\tITL\n"
            "list\t1\trental\t1\t\t\n"
            "total\t0\tITL\n");
  // Without --statement the output is the same as for statement 1, the only one the lists hold;
  // statement 2 prints nothing.
  EXPECT_EQ(RunCli("lists " + project).out, run.out);
  EXPECT_EQ(RunCli("lists " + project + " --statement 2").out, "");
}

// The statement's positions and totals; the description file is written
// only with --store.
TEST_F(CliAccountingTest, StatementPrintsPositionsAndTotalsAndStoresOnlyWhenAsked) {
  const std::string project = (root_.Path() / "proj").string();
  const auto description = root_.Path() / "abr" / "beschr.ini";
  const std::string before = testing::ReadBytes(description);
  CliRun run = RunCli("statement " + project + " --statement 2 --summing --lire");
  EXPECT_EQ(run.status, 0);
  // Summing adds book 1's quantity 2 to book 2's 4, giving 6 × 1.500 = 9.000; with the daywork
  // list's 165.000 the net total is 174.000.
  EXPECT_EQ(run.out,
            "12.01.02.03\t4,00\t6,00\t1.500\t9.000\n"
            "Summe der ausgeführten Arbeiten nach Aufmaß, Baufortschritt 2\t9.000\n"
            "Summe der ausgeführten Arbeiten nach Aufmaß\t9.000\n"
            "Vertraglich festgelegtes Auf- Abgebot von 0,000 %\t0\n"
            "Nettobetrag der ausgeführten Arbeiten nach Aufmaß\t9.000\n"
            "Liste der Regiearbeiten Nr. 1, Baufortschritt 1,  vom 05.03.2004 bis zum "
            "06.03.2004\t165.000\n"
            "Summe der ausgeführten Arbeiten in Regie\t165.000\n"
            "Gesamtnettobetrag der ausgeführten Arbeiten\t174.000\n");
  EXPECT_EQ(testing::ReadBytes(description), before);
  // In euro: 1.500 lire are 0,77, and 9.000 lire 4,65.
  run = RunCli("statement " + project + " --statement 2 --summing --lang it");
  // Only the first two lines of the Italian output are compared.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find('\n') + 1)),
            "12.01.02.03\t4,00\t6,00\t0,77\t4,65\nTotale dei lavori eseguiti, S.A.L. 2\t4,65");

  EXPECT_EQ(RunCli("statement " + project + " --statement 1 --lire --store").status, 0);
  // Statement 1 alone is 2 × 1.500 = 3.000 lire, which --store writes as tot1.
  EXPECT_NE(testing::ReadBytes(description).find("tot1=3000.000"), std::string::npos);
  run = RunCli("statement " + project + " --statement 2 --no-summing --lire");
  // Without summing, statement 1's 3.000 appears as a line of its own in statement 2.
  EXPECT_NE(run.out.find("Baufortschritt 1\t3.000\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Summe der ausgeführten Arbeiten nach Aufmaß\t9.000\n"),
            std::string::npos);

  // A filter A on statement 1 and the statement 3 both fail with status 1; leaving out --statement
  // is a usage error with status 2.
  EXPECT_EQ(RunCli("statement " + project + " --statement 1 --filter A").status, 1);
  EXPECT_EQ(RunCli("statement " + project + " --statement 3").status, 1);
  EXPECT_EQ(RunCli("statement " + project).status, 2);
}

// A folder that is missing or holds no accounting tables is told in the
// dialogue language, with the exit status of a failure.
TEST_F(CliAccountingTest, FailuresAreToldInTheDialogueLanguage) {
  root_.MakeFolder("empty");
  const std::string none = (root_.Path() / "none").string();
  const std::string empty = (root_.Path() / "empty").string();
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"books " + none, "valmor-cli books: Das Projektverzeichnis existiert nicht: " + none},
      {"books " + none + " --lang it",
       "valmor-cli books: La cartella del progetto non esiste: " + none},
      {"lists --lang it " + none, "valmor-cli lists: La cartella del progetto non esiste: " + none},
      {"books " + empty, "valmor-cli books: Keine Tabelle \"massbuch\" in " + empty},
      {"books " + empty + " --lang it",
       "valmor-cli books: Nessuna tabella \"massbuch\" in " + empty},
      {"lists " + empty, "valmor-cli lists: Keine Tabelle \"regp\" in " + empty},
      {"lists " + empty + " --lang it", "valmor-cli lists: Nessuna tabella \"regp\" in " + empty},
  };
  for (const Case& c : cases) {
    std::string out;
    // testing::RunCli returns the exit status and puts the message it read into out.
    EXPECT_EQ(testing::RunCli(c.arguments, &out), 1) << c.arguments;
    EXPECT_EQ(out, c.message + "\n") << c.arguments;
  }
}

}  // namespace
}  // namespace valmor
