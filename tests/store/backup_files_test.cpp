/*
 * Tests three backup helpers. IsBackupName tells whether a file name is a backup name. BackupFiles
 * takes pairs of original and backup paths in Make, then puts the originals back in Restore, which
 * must follow Make. FailureInjection is a process-wide step counter that fails exactly one armed
 * step. An original that did not exist at Make and exists by Restore is removed, so Restore brings
 * the folder back to its state at Make.
 */
#include "store/backup_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace valmor::store {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte, so a copy is compared exactly.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BackupFiles, BackupNamesEndInTheSuffixBeforeTheFirstDot) {
  struct Case {
    const char* name;
    bool backup;
  };
  // The names show the rule: "_bck" in any letter case must end the part before the first dot, or
  // the whole name. A bare "bck", "_bckx" and "_bck" placed after a first dot do not count, and an
  // empty name is no backup.
  for (const Case& c : std::initializer_list<Case>{{"regp_bck.dbf", true},
                                                   {"HOCHBAU_BCK.CGP", true},
                                                   {"hochbau_bck", true},
                                                   {"stdk_Bck.ntx", true},
                                                   {"hochbau.dbf", false},
                                                   {"hochbau_lire.dbf", false},
                                                   {"bck.dbf", false},
                                                   {"hochbau_bckx.dbf", false},
                                                   {"hochbau.x_bck.dbf", false},
                                                   {"", false}}) {
    EXPECT_EQ(IsBackupName(c.name), c.backup) << c.name;
  }
}

TEST(BackupFiles, RestoresContentAndRemovesFilesCreatedSince) {
  const fs::path dir = fs::temp_directory_path() / "valmor_backup_files";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The content includes a NUL byte, so the length 3 is given explicitly; without it the literal
  // would end at the NUL.
  std::ofstream(dir / "massen.dbf", std::ios::binary) << std::string("\x03\x00\x1a", 3);
  BackupFiles backup;
  // The second original does not exist yet, and Make still succeeds.
  ASSERT_TRUE(backup.Make({{dir / "massen.dbf", dir / "bck_massen.dbf"},
                           {dir / "massenn.flt", dir / "bck_massenn.flt"}}));
  EXPECT_EQ(Read(dir / "bck_massen.dbf"), std::string("\x03\x00\x1a", 3));
  std::ofstream(dir / "massen.dbf", std::ios::binary | std::ios::trunc) << "changed";
  // This file appears after Make, so Restore must remove it.
  std::ofstream(dir / "massenn.flt") << "new";
  ASSERT_TRUE(backup.Restore());
  EXPECT_EQ(Read(dir / "massen.dbf"), std::string("\x03\x00\x1a", 3));
  EXPECT_FALSE(fs::exists(dir / "massenn.flt"));
  fs::remove_all(dir);
}

TEST(FailureInjection, FailsExactlyTheArmedStep) {
  // Arm(2) makes only the second Step report a failure (true). StepsSeen counts every call, 3
  // here, and after Disarm no Step fails.
  FailureInjection::Arm(2);
  EXPECT_FALSE(FailureInjection::Step());
  EXPECT_TRUE(FailureInjection::Step());
  EXPECT_FALSE(FailureInjection::Step());
  EXPECT_EQ(FailureInjection::StepsSeen(), 3);
  FailureInjection::Disarm();
  EXPECT_FALSE(FailureInjection::Step());
}

}  // namespace
}  // namespace valmor::store
