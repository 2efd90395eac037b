#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/temp_folder.h"
#include "texts/archive_files.h"

namespace valmor::texts {
namespace {

// The units file shipped beside the program: Windows-1252 with CR LF, one
// unit for both languages or "German##Italian" per line.
TEST(UnitsFile, ShippedFileGivesAlignedListsInBothLanguages) {
  // The repository's "data" folder, found lexically: "tests/data" need not exist.
  const auto lists = ReadUnitsFile(
      std::filesystem::path(VALMOR_TEST_DATA).parent_path().parent_path() / "data" / "masse");
  ASSERT_TRUE(lists);
  ASSERT_EQ(lists->german.size(), lists->italian.size());
  ASSERT_GE(lists->german.size(), 3u);
  EXPECT_EQ(lists->german[1], "m²");
  EXPECT_EQ(lists->italian[2], "m³");
  const auto piece = std::find(lists->german.begin(), lists->german.end(), "St.");
  ASSERT_NE(piece, lists->german.end());
  EXPECT_EQ(lists->italian[piece - lists->german.begin()], "pz.");
}

TEST(UnitsFile, StopsAtTheFirstEmptyLineAndTrimsBothHalves) {
  testing::TempFolder folder;
  const auto file = folder.Path() / "masse";
  std::ofstream(file, std::ios::binary) << "  m  \r\nkg ##  kg it \r\n\r\nafter\r\n";
  const auto lists = ReadUnitsFile(file);
  ASSERT_TRUE(lists);
  EXPECT_EQ(lists->german, (std::vector<std::string>{"m", "kg"}));
  EXPECT_EQ(lists->italian, (std::vector<std::string>{"m", "kg it"}));
  EXPECT_FALSE(ReadUnitsFile(folder.Path() / "missing"));
}

}  // namespace
}  // namespace valmor::texts
