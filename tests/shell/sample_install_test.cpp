#include "shell/sample_install.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "shell/sample_project.h"
#include "shell/workspace.h"
#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

namespace fs = std::filesystem;
using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

// Every file of the sample (catalogue and project) with its bytes.
std::map<std::string, std::string> SampleFiles(const fs::path& workspace) {
  std::map<std::string, std::string> files;
  for (const fs::path sub : {fs::path("txt/d"), fs::path("proj") / kSampleProject}) {
    if (!fs::is_directory(workspace / sub)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(workspace / sub)) {
      if (!entry.is_regular_file()) continue;
      files[fs::relative(entry.path(), workspace).string()] = ReadBytes(entry.path());
    }
  }
  return files;
}

// The same files with the same bytes (named on a difference, not dumped).
void ExpectSameSample(const fs::path& workspace,
                      const std::map<std::string, std::string>& expected) {
  const auto actual = SampleFiles(workspace);
  std::vector<std::string> names, expectedNames;
  for (const auto& [name, bytes] : actual) names.push_back(name);
  for (const auto& [name, bytes] : expected) expectedNames.push_back(name);
  ASSERT_EQ(names, expectedNames);
  for (const auto& [name, bytes] : expected) EXPECT_TRUE(actual.at(name) == bytes) << name;
}

WorkspaceInitResult::Outcome Init(const fs::path& root) {
  return InitWorkspace(root / "prog", root / "home", root / "cfg/valmor32.ini").outcome;
}

// A run in a child process whose files may not grow beyond `limit` bytes:
// writes past it fail with EFBIG as on a full disk.
bool InitWithDiskFullAt(const fs::path& root, rlim_t limit) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &small);
    ::_exit(Init(root) == WorkspaceInitResult::Outcome::Created ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SampleInstall, ARunAfterAFullDiskCompletesTheSample) {
  TempFolder t;
  const fs::path fresh = t.Path() / "fresh";
  fs::create_directories(fresh / "prog");
  ASSERT_EQ(Init(fresh), WorkspaceInitResult::Outcome::Created);
  const auto expected = SampleFiles(fresh / "home/valmor32");
  ASSERT_GT(expected.size(), 20u);

  for (rlim_t limit : {300, 700, 1000, 1400, 2100, 2600}) {
    SCOPED_TRACE(limit);
    const fs::path root = t.Path() / std::to_string(limit);
    fs::create_directories(root / "prog");
    EXPECT_FALSE(InitWithDiskFullAt(root, limit));
    EXPECT_FALSE(fs::exists(root / "prog/valmor.ini"));
    // Space freed: the next run completes the sample, byte for byte.
    ASSERT_EQ(Init(root), WorkspaceInitResult::Outcome::Created);
    ExpectSameSample(root / "home/valmor32", expected);
    EXPECT_FALSE(fs::exists(root / "home/valmor32" / kSampleBuildFolder));
  }
}

// A run killed part-way, as soon as the project's positions table exists
// (in place or where it is built).
void InitKilledPartWay(const fs::path& root) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(Init(root) == WorkspaceInitResult::Outcome::Created ? 0 : 1);
  const fs::path workspace = root / "home/valmor32";
  const fs::path positions = fs::path("proj") / kSampleProject / "massen.dbf";
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (fs::exists(workspace / positions) ||
        fs::exists(workspace / kSampleBuildFolder / positions)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    ::usleep(200);
  }
}

TEST(SampleInstall, ARunAfterAKilledOneCompletesTheSample) {
  TempFolder t;
  const fs::path fresh = t.Path() / "fresh";
  fs::create_directories(fresh / "prog");
  ASSERT_EQ(Init(fresh), WorkspaceInitResult::Outcome::Created);
  const fs::path root = t.Path() / "killed";
  fs::create_directories(root / "prog");
  InitKilledPartWay(root);
  EXPECT_FALSE(fs::exists(root / "prog/valmor.ini"));
  ASSERT_EQ(Init(root), WorkspaceInitResult::Outcome::Created);
  ExpectSameSample(root / "home/valmor32", SampleFiles(fresh / "home/valmor32"));
  EXPECT_FALSE(fs::exists(root / "home/valmor32" / kSampleBuildFolder));
}

TEST(SampleInstall, AHalfMadeSampleIsSetAsideAndReplaced) {
  TempFolder t;
  const fs::path fresh = t.Path() / "fresh";
  fs::create_directories(fresh / "prog");
  ASSERT_EQ(Init(fresh), WorkspaceInitResult::Outcome::Created);
  const fs::path workspace = fresh / "home/valmor32";
  const auto expected = SampleFiles(workspace);

  // Unchanged: left alone.
  const SampleInstall again = InstallSample(workspace);
  EXPECT_EQ(again.outcome, SampleInstall::Outcome::AlreadyComplete);
  EXPECT_TRUE(again.setAside.empty());

  // A sample in use: tables grown, the description rewritten shorter.
  const fs::path project = workspace / "proj" / kSampleProject;
  std::filesystem::resize_file(project / "massen.dbt", 4096);
  const std::string description = ReadBytes(project / "beschr.ini");
  TempFolder::WriteFile(project / "beschr.ini", description.substr(0, 300));
  EXPECT_EQ(InstallSample(workspace).outcome, SampleInstall::Outcome::AlreadyComplete);
  EXPECT_EQ(fs::file_size(project / "massen.dbt"), 4096u);
  fs::resize_file(project / "massen.dbt", expected.at("proj/beispiel/massen.dbt").size());
  TempFolder::WriteFile(project / "beschr.ini", description);

  // A sample left half-made in place (a table missing, one cut short).
  fs::remove(project / "regp.dbt");
  fs::resize_file(project / "massen.dbf", 100);
  const SampleInstall repaired = InstallSample(workspace);
  ASSERT_EQ(repaired.outcome, SampleInstall::Outcome::Installed) << repaired.error;
  EXPECT_TRUE(repaired.projectInstalled);
  ExpectSameSample(workspace, expected);
  // What stood there is kept aside, not deleted.
  ASSERT_FALSE(repaired.setAside.empty());
  EXPECT_EQ(fs::file_size(fs::path(repaired.setAside) / "proj" / kSampleProject / "massen.dbf"),
            100u);
}

}  // namespace
}  // namespace valmor::shell
