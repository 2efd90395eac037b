/*
 * Tests how folder paths stored in Windows form become local paths, and how trailing separators
 * are added, stripped and joined.
 */
#include "platform/files/local_paths.h"

#include <gtest/gtest.h>

namespace valmor::files {
namespace {

TEST(LocalPath, ReadsStoredWindowsPaths) {
  struct Case {
    const char* stored;
    const char* local;
  };
  // Any drive letter, with or without a backslash after it, maps onto the given home folder; local
  // paths keep their form, and relative ones only swap backslashes for slashes.
  const Case cases[] = {
      {"c:\\", "/home/u/"},
      {"c:", "/home/u/"},
      {"C:\\Valmor\\Proj\\", "/home/u/Valmor/Proj/"},
      {"d:\\data\\valmor\\proj", "/home/u/data/valmor/proj"},
      {"c:valmor\\txt", "/home/u/valmor/txt"},
      {"/srv/valmor/txt/", "/srv/valmor/txt/"},
      {"proj\\mine", "proj/mine"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalPath(c.stored, "/home/u/"), c.local) << c.stored;
}

TEST(LocalPath, TrailingSeparatorsAndJoins) {
  EXPECT_EQ(WithTrailingSeparator("/a/b"), "/a/b/");
  EXPECT_EQ(WithTrailingSeparator("c:\\a\\"), "c:\\a\\");
  EXPECT_EQ(WithTrailingSeparator(""), "");
  EXPECT_EQ(WithoutTrailingSeparator("/a/b//"), "/a/b");
  // The root alone is not stripped, so "/" stays a valid path.
  EXPECT_EQ(WithoutTrailingSeparator("/"), "/");
  EXPECT_EQ(JoinStoredPath("d:\\data", "valmor\\proj"), "d:\\data\\valmor\\proj");
  // A bare drive "c:" gets a backslash before the joined part.
  EXPECT_EQ(JoinStoredPath("c:", "valmor\\txt"), "c:\\valmor\\txt");
  EXPECT_EQ(JoinStoredPath("/srv/data", "valmor/proj"), "/srv/data/valmor/proj");
  // A drive prefix counts as a folder part even without any separator.
  EXPECT_TRUE(HasFolderPart("d:proj"));
  EXPECT_TRUE(HasFolderPart("a\\b"));
  EXPECT_FALSE(HasFolderPart("Schule"));
  EXPECT_TRUE(EqualsIgnoreCase("VALMOR32.INI", "valmor32.ini"));
  EXPECT_FALSE(EqualsIgnoreCase("valmor.ini", "valmor32.ini"));
}

}  // namespace
}  // namespace valmor::files
