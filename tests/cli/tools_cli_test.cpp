// The commands convert-euro and delete of valmor-cli on the sample
// workspace: a question without --yes or --no stops with status 1 and
// changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using valmor::testing::CliResult;
using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

// Maps each file's path, relative to root and taken from the whole tree, to its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = ReadBytes(entry.path());
  }
  return files;
}

// Marks each name as "+" added, "~" changed or "-" removed. An empty result means both snapshots
// match, and the names end up in the failure message.
std::string Differences(const std::map<std::string, std::string>& now,
                        const std::map<std::string, std::string>& before) {
  std::string names;
  for (const auto& [name, bytes] : now) {
    if (!before.count(name)) names += "+" + name + " ";
    else if (before.at(name) != bytes) names += "~" + name + " ";
  }
  for (const auto& [name, bytes] : before) {
    if (!now.count(name)) names += "-" + name + " ";
  }
  return names;
}

class ToolsCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    project_ = t_.Str() + "home/valmor32/proj/beispiel";
    texts_ = " --texts '" + t_.Str() + "home/valmor32/txt'";
  }
  // texts_ is appended last, so it follows any --yes, --no or --lang in the command.
  CliResult Run(const std::string& args) { return valmor::testing::RunCliAt(t_.Str(), args + texts_); }

  TempFolder t_;
  std::string project_;
  std::string texts_;
};

TEST_F(ToolsCliTest, WithoutAnAnswerNothingChanges) {
  // The whole valmor32 tree is compared, not just the project, because convert-euro also writes a
  // sibling folder (beispiel_lire).
  const auto before = Snapshot(t_.Str() + "home/valmor32");
  for (const std::string& command :
       {"delete variant '" + project_ + "' --variant 1", "delete statement '" + project_ + "' --statement 1",
        "convert-euro '" + project_ + "'"}) {
    SCOPED_TRACE(command);
    const CliResult run = Run(command);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("--yes"), std::string::npos) << run.out;
    EXPECT_EQ(Differences(Snapshot(t_.Str() + "home/valmor32"), before), "");
  }
  // --no answers the question: status 0, and still nothing changes.
  const CliResult no = Run("delete variant '" + project_ + "' --variant 1 --no");
  EXPECT_EQ(no.status, 0) << no.out;
  EXPECT_EQ(Differences(Snapshot(t_.Str() + "home/valmor32"), before), "");
}

TEST_F(ToolsCliTest, DeletesAVariantAndAStatement) {
  CliResult run = Run("delete variant '" + project_ + "' --variant 1 --yes");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Löschung beendet."), std::string::npos) << run.out;
  // After the deletion, the tree no longer lists "V 1" and instead shows the entry "Neue Variante
  // NV 1".
  CliResult tree = Run("tree '" + project_ + "'");
  EXPECT_EQ(tree.out.find("\tV 1\n"), std::string::npos) << tree.out;
  EXPECT_NE(tree.out.find("  Neue Variante\tNV 1\n"), std::string::npos) << tree.out;

  // --lang it switches the messages to Italian.
  run = Run("delete statement '" + project_ + "' --statement 1 --yes --lang it");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Cancellazione completata."), std::string::npos) << run.out;
  tree = Run("tree '" + project_ + "'");
  EXPECT_EQ(tree.out.find("Bauabschnitt 1\t"), std::string::npos) << tree.out;

  // A variant or statement that does not exist gives status 1. A missing --variant, an unknown
  // delete target, or --yes together with --no gives usage status 2.
  EXPECT_EQ(Run("delete variant '" + project_ + "' --variant 3 --yes").status, 1);
  EXPECT_EQ(Run("delete statement '" + project_ + "' --statement 2 --yes").status, 1);
  EXPECT_EQ(Run("delete variant '" + project_ + "' --yes").status, 2);
  EXPECT_EQ(Run("delete table '" + project_ + "'").status, 2);
  EXPECT_EQ(Run("delete variant '" + project_ + "' --variant 0 --yes --no").status, 2);
}

TEST_F(ToolsCliTest, ConvertsAProjectAlreadyInEuroOnlyWhenTold) {
  // The project is already in euro. The command still copies it to beispiel_lire, and both
  // description files keep the original bytes.
  const std::string description = ReadBytes(project_ + "/beschr.ini");
  const CliResult run = Run("convert-euro '" + project_ + "' --yes");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("schon in Euro"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("beispiel_lire/ kopiert."), std::string::npos) << run.out;
  EXPECT_EQ(ReadBytes(project_ + "_lire/beschr.ini"), description);
  // Euro amounts are not converted a second time.
  EXPECT_EQ(ReadBytes(project_ + "/beschr.ini"), description);
  EXPECT_EQ(Run("tree '" + project_ + "'").status, 0);

  // A catalogue that is already in euro makes the command stop with status 1, while the path
  // other/muster.dbf is refused as a usage error.
  const CliResult catalogue = Run("convert-euro d/muster.dbf");
  EXPECT_EQ(catalogue.status, 1) << catalogue.out;
  EXPECT_NE(catalogue.out.find("Die Ausgangstexte ist schon in Euro."), std::string::npos)
      << catalogue.out;
  EXPECT_EQ(Run("convert-euro other/muster.dbf").status, 2);
}

}  // namespace
