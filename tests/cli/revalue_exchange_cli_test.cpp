// valmor-cli revalue, export variant and import variant on the sample
// project: questions answered by --yes / --no, and without an answer the
// command stops and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

using CliRun = valmor::testing::CliResult;

// Each call starts its own CLI run with the temp folder as its base, so the only state shared
// between calls is what the runs leave on disk.
CliRun RunCli(const TempFolder& t, const std::string& args) {
  return valmor::testing::RunCliAt(t.Str(), args);
}

class RevalueExchangeCli : public ::testing::Test {
 protected:
  // The folder string is joined directly with relative names such as "prog", so it must end with a
  // separator. Every later command appends texts_ so that it reads its texts from the workspace's
  // txt folder, and project_ names the sample project "beispiel" that init creates under home.
  void SetUp() override {
    t_.MakeFolder("prog");
    t_.MakeFolder("home");
    ASSERT_EQ(RunCli(t_, "workspace init --program-dir '" + t_.Str() + "prog' --home '" + t_.Str() +
                             "home'")
                  .status,
              0);
    project_ = t_.Str() + "home/valmor32/proj/beispiel";
    texts_ = " --texts '" + t_.Str() + "home/valmor32/txt'";
  }

  // Every file of the project folder but the backups.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    // Only the top level of the project folder is read. Because each name maps to its raw bytes,
    // comparing two maps catches a changed file as well as an added or removed one.
    for (const auto& entry : std::filesystem::directory_iterator(project_)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.starts_with("bck_")) continue;
      files[name] = ReadBytes(entry.path().string());
    }
    return files;
  }

  // Lists the positions of variant 0. The tests compare this listing before and after a change.
  std::string Positions() { return RunCli(t_, "positions '" + project_ + "' --variant 0" + texts_).out; }

  TempFolder t_;
  std::string project_, texts_;
};

TEST_F(RevalueExchangeCli, RevalueSavesOnlyWhenAnsweredYes) {
  const auto before = Files();
  const std::string command = "revalue '" + project_ + "' --variant 0 --percent 10" + texts_;
  // Without --yes or --no the command stops with status 1. It still prints the preview row: 8,50
  // raised by 10 percent is 9,35. It also names --yes as the way to go on.
  const CliRun unanswered = RunCli(t_, command);
  EXPECT_EQ(unanswered.status, 1) << unanswered.out;
  EXPECT_NE(unanswered.out.find("01.01.01.01\t8,50\t9,35\n"), std::string::npos) << unanswered.out;
  EXPECT_NE(unanswered.out.find("--yes"), std::string::npos) << unanswered.out;
  EXPECT_EQ(Files(), before);
  // --no is a valid answer, so the status is 0, but the project files stay byte-identical.
  EXPECT_EQ(RunCli(t_, command + " --no").status, 0);
  EXPECT_EQ(Files(), before);

  const CliRun saved = RunCli(t_, command + " --yes");
  ASSERT_EQ(saved.status, 0) << saved.out;
  // Only after --yes does the position listing show the new price 9,35.
  EXPECT_NE(Positions().find("\t215,25\t9,35\t"), std::string::npos) << Positions();
}

TEST_F(RevalueExchangeCli, RevalueUsageErrors) {
  for (const std::string& options :
       {std::string(""), std::string(" --percent 5 --from-catalogues"), std::string(" --percent x"),
        std::string(" --percent 5 --zeros -1"), std::string(" --percent 5 --yes --no")}) {
    // Each option set must fail as a usage error (status 2): no percent, percent together with
    // --from-catalogues, a non-numeric percent, a negative --zeros, and both answers at once.
    EXPECT_EQ(RunCli(t_, "revalue '" + project_ + "' --variant 0" + options + texts_).status, 2)
        << options;
  }
}

TEST_F(RevalueExchangeCli, ExportedVariantImportsBackUnchanged) {
  const std::string file = t_.Str() + "variante.txt";
  const CliRun exported = RunCli(t_, "export variant '" + project_ + "' --variant 0 --labels --output '" +
                                         file + "'" + texts_);
  ASSERT_EQ(exported.status, 0) << exported.out;
  const std::string text = ReadBytes(file);
  // The export starts with a fixed header line, then gives the code and the price 8,50 on their
  // own CRLF-terminated lines.
  EXPECT_TRUE(text.starts_with("#a@?$\r\n01.01.01.01\r\n8,50\r\n")) << text;

  const std::string listed = Positions();
  // Opened for writing, a project gets the tables it lacks (the sample has
  // no daywork lists yet); a file without blocks changes nothing else.
  const std::string empty = t_.Str() + "leer.txt";
  std::ofstream(empty) << "nichts\r\n";
  ASSERT_EQ(RunCli(t_, "import variant '" + project_ + "' --variant 0 '" + empty + "'" + texts_).status, 0);
  // The snapshot is taken only after the empty import, so the tables that import adds do not count
  // as a change in the checks below.
  const auto before = Files();
  // --replace makes the command ask about the existing calculations before overwriting them.
  const std::string import = "import variant '" + project_ + "' --variant 0 '" + file +
                             "' --replace" + texts_;
  const CliRun unanswered = RunCli(t_, import);
  EXPECT_EQ(unanswered.status, 1) << unanswered.out;
  EXPECT_NE(unanswered.out.find("Bestehende Berechnungen"), std::string::npos) << unanswered.out;
  EXPECT_EQ(Files(), before);

  const CliRun imported = RunCli(t_, import + " --yes");
  ASSERT_EQ(imported.status, 0) << imported.out;
  EXPECT_NE(imported.out.find("Import beendet."), std::string::npos) << imported.out;
  // Round trip: after importing its own export, the listing of variant 0 equals the one taken
  // before.
  EXPECT_EQ(Positions(), listed);
}

TEST_F(RevalueExchangeCli, ImportOfAMissingFileIsReported) {
  const CliRun run = RunCli(t_, "import variant '" + project_ + "' --variant 0 '" + t_.Str() +
                                    "none.txt' --yes" + texts_);
  // --yes does not hide the failure: a missing input file gives status 1 with the open-error
  // message.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Fehler beim Offnen der Datei"), std::string::npos) << run.out;
  // Import without an input file and export without --output are both usage errors (status 2).
  EXPECT_EQ(RunCli(t_, "import variant '" + project_ + "' --variant 0" + texts_).status, 2);
  EXPECT_EQ(RunCli(t_, "export variant '" + project_ + "' --variant 0" + texts_).status, 2);
}

}  // namespace
