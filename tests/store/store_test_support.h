#pragma once
// Shared pieces of the store tests: a folder, the engine owner, a scripted
// interaction, and a snapshot of every file of a folder tree for the
// "byte-identical after a failure" checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "foundation/active_code_structure.h"
#include "platform/interaction/scripted_interaction.h"
#include "store/backup_files.h"
#include "store/main_db.h"
#include "support/temp_folder.h"

namespace valmor::store {

inline std::map<std::string, std::string> SnapshotFiles(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    files[std::filesystem::relative(entry.path(), root).string()] =
        testing::ReadBytes(entry.path());
  }
  return files;
}

// Runs `operation` with a failure injected at step 1, 2, ... until it runs
// through without reaching the armed step; after each failed run calls
// `checkAfterFailure`. The last, complete run must succeed.
template <typename Operation, typename Check>
void ForEachFailingStep(Operation operation, Check checkAfterFailure) {
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failure at step " + std::to_string(step));
    FailureInjection::Arm(step);
    const bool succeeded = operation();
    const int seen = FailureInjection::StepsSeen();
    FailureInjection::Disarm();
    if (step > seen) {
      EXPECT_TRUE(succeeded);
      return;
    }
    EXPECT_FALSE(succeeded);
    checkAfterFailure();
  }
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { SetKeyFormat("4M0SN2SN2SN2SN2"); }
  void TearDown() override { SetKeyFormat("4M0SN2SN2SN2SN2"); }

  testing::TempFolder folder_;
  TMainDB mainDb_;
  ScriptedInteraction interaction_;
};

}  // namespace valmor::store
