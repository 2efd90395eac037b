// The archives the catalogue choosers offer from a texts folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "texts/archive_files.h"

namespace valmor::texts {
namespace {

// A duplicate-code repair leaves "<name>_bck" copies of an archive's files
// beside it; they are no archive to choose. The unconverted copy a euro
// conversion keeps ("<name>_lire") is a whole archive and stays.
TEST(ArchiveList, LeavesOutTheEditedArchiveAndBackupCopies) {
  testing::TempFolder folder;
  for (const char* file : {"hochbau.dbf", "hochbau_bck.dbf", "hochbau_bck.dbt", "TIEF_BCK.DBF",
                           "tief.dbf", "alt_lire.dbf", "bck.dbf", "std.dbf", "std.ntx"}) {
    folder.Write(std::string("d/") + file, "");
  }
  std::vector<std::string> names = ListArchives(folder.Path() / "d", "*.dbf", "STD");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"alt_lire", "bck", "hochbau", "tief"}));
}

}  // namespace
}  // namespace valmor::texts
