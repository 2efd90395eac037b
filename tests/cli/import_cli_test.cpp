// valmor-cli import positions / import book on the sample project and a
// copy of it: questions answered by --yes / --no, and without an answer
// the command stops at the first question with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;
using CliRun = valmor::testing::CliResult;

// The sample project is copied to kopie after init, so tests can import from a second project with
// the same content.
class ImportCli : public ::testing::Test {
 protected:
  void SetUp() override {
    t_.MakeFolder("prog");
    t_.MakeFolder("home");
    ASSERT_EQ(Run("workspace init --program-dir '" + t_.Str() + "prog' --home '" + t_.Str() +
                  "home'")
                  .status,
              0);
    project_ = t_.Str() + "home/valmor32/proj/beispiel";
    copy_ = t_.Str() + "home/valmor32/proj/kopie";
    fs::copy(project_, copy_, fs::copy_options::recursive);
    texts_ = " --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  CliRun Run(const std::string& args) { return valmor::testing::RunCliAt(t_.Str(), args); }
  // The files of the project whose names begin with `prefix`, backups left out.
  std::map<std::string, std::string> Files(const std::string& prefix) const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(project_)) {
      const std::string name = entry.path().filename().string();
      // Names containing "bck" are skipped, so only the project's own files take part in the
      // before-and-after comparisons.
      if (name.find("bck") == std::string::npos && name.starts_with(prefix))
        files[name] = ReadBytes(entry.path());
    }
    return files;
  }
  // Returns the positions listing of one variant, used to check which codes an import added.
  std::string Positions(int variant) {
    return Run("positions '" + project_ + "' --variant " + std::to_string(variant) + texts_).out;
  }

  TempFolder t_;
  std::string project_, copy_, texts_;
};

TEST_F(ImportCli, PositionsOfAnotherVariantWaitForAnAnswer) {
  // The massen and text files are snapshotted to show that an unanswered run changes neither.
  const auto before = Files("massen");
  const auto texts = Files("text");
  const std::string args =
      "import positions '" + project_ + "' --variant 0 --source-variant 1" + texts_;
  // Without --yes or --no, the command stops at its first question with status 1 and writes
  // nothing.
  const CliRun unanswered = Run(args);
  EXPECT_EQ(unanswered.status, 1) << unanswered.out;
  EXPECT_NE(unanswered.out.find("Position zur bestehenden summieren?"), std::string::npos)
      << unanswered.out;
  EXPECT_TRUE(Files("massen") == before);
  EXPECT_TRUE(Files("text") == texts);

  const CliRun no = Run(args + " --no");
  ASSERT_EQ(no.status, 0) << no.out;
  EXPECT_NE(no.out.find("Neue Positionen\t1\n"), std::string::npos) << no.out;
  EXPECT_NE(no.out.find("Übergangene Positionen\t2\n"), std::string::npos) << no.out;
  EXPECT_NE(Positions(0).find("\t01.01.01.02\t"), std::string::npos);

  // --from-code limits the source positions and --label tags them. Answering yes then reports one
  // supplemented position.
  const CliRun yes = Run(args + " --from-code 02.01.01.01 --label '!V1' --yes");
  ASSERT_EQ(yes.status, 0) << yes.out;
  EXPECT_NE(yes.out.find("Ergänzte Positionen\t1\n"), std::string::npos) << yes.out;
}

TEST_F(ImportCli, PositionsOfAnotherProject) {
  const CliRun run = Run("import positions '" + project_ + "' --variant 1 --from '" + copy_ +
                         "' --source-variant 0 --to-code 01.01.01.01 --yes" + texts_);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Ergänzte Positionen\t1\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Neue Positionen\t0\n"), std::string::npos) << run.out;
}

TEST_F(ImportCli, EntriesOfAnotherProjectsBook) {
  // With --confirm and no answer the command gives 1 and the book's memo file stays as it was.
  // With --yes, --first 2 brings in two measurements.
  const auto before = Files("massbuch.dbt");
  const std::string args = "import book '" + project_ + "' --statement 1 --from '" + copy_ +
                           "' --source-statement 1 --first 2 --confirm" + texts_;
  EXPECT_EQ(Run(args).status, 1);
  EXPECT_TRUE(Files("massbuch.dbt") == before);
  const CliRun run = Run(args + " --yes");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Neue Messungen\t2\n"), std::string::npos) << run.out;
  // Without --from the source is the same project's statement 1, which is refused because a book
  // cannot import from itself.
  const CliRun refused = Run("import book '" + project_ +
                             "' --statement 1 --source-statement 1" + texts_);
  EXPECT_EQ(refused.status, 1) << refused.out;
  EXPECT_NE(refused.out.find("nicht aus sich selbst"), std::string::npos) << refused.out;
}

TEST_F(ImportCli, UsageErrors) {
  // Each call is a usage error with status 2: no subcommand, no project, no source variant, both
  // --yes and --no, no --statement, and no --source-statement.
  for (const std::string args :
       {"import", "import positions", "import positions x --variant 0",
        "import positions x --variant 0 --source-variant 1 --yes --no",
        "import book x --source-statement 1", "import book x --statement 1"}) {
    EXPECT_EQ(Run(args).status, 2) << args;
  }
}

}  // namespace
