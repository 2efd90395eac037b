/*
 * Checks how the list of recently opened projects is reordered, stored and shown.
 * RewriteRecentList puts the opened path first and shifts the rest down. The profile helpers map
 * list positions to keys 1 to 9 and then 0, and the caption and folder helpers turn an entry into
 * a menu item and a folder to open.
 */
#include "shell/recent_projects.h"

#include <gtest/gtest.h>

namespace valmor::shell {
namespace {

RecentList Numbered() {
  RecentList list;
  // Entries /p/1 to /p/10, so an expected order can name each one by its number.
  for (int i = 0; i < kRecentCount; ++i) list[i] = "/p/" + std::to_string(i + 1);
  return list;
}

TEST(RecentProjects, RewriteMovesTheOpenedProjectToTheTop) {
  struct Case {
    const char* opened;
    std::vector<int> order;
  };  // 0 = the opened project
  // An entry already listed leaves its place, and those above it move down one; a new path pushes
  // the last entry out. A match that differs only in case keeps the new spelling, /P/3, at the
  // top.
  const Case cases[] = {
      {"/p/3", {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}},   // entry 3 moves up, 4 to 10 stay
      {"/P/3", {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}},   // compared ignoring case
      {"/p/new", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // entry 10 drops out
      {"/p/1", {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  {"/p/10", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    const RecentList result = RewriteRecentList(Numbered(), c.opened);
    for (int i = 0; i < kRecentCount; ++i) {
      const std::string expected = c.order[i] == 0 ? c.opened : "/p/" + std::to_string(c.order[i]);
      EXPECT_EQ(result[i], expected) << c.opened << " position " << i;
    }
  }
}

TEST(RecentProjects, EmptyEntriesStayAndNothingAppearsTwice) {
  // Empty entries move down with the rest rather than closing up, and each other copy of the
  // opened path is dropped.
  RecentList stored{"/a", "", "/b"};
  stored[9] = "/b";  // a stale duplicate in the last place
  const RecentList result = RewriteRecentList(stored, "/b");
  EXPECT_EQ(result, (RecentList{"/b", "/a", "", "", "", "", "", "", "", ""}));
}

TEST(RecentProjects, StoredUnderKeysOneToNineThenZero) {
  // The tenth entry lives under key 0.
  auto store = ProfileFile::FromText("[lastopen32]\r\n1=/x\r\n0=/ten\r\n");
  EXPECT_EQ(ReadRecentProjects(store)[9], "/ten");
  RememberOpenedProject(store, "/new");
  EXPECT_EQ(store.ReadString("lastopen32", "1"), "/new");
  EXPECT_EQ(store.ReadString("lastopen32", "2"), "/x");
  EXPECT_EQ(store.ReadString("lastopen32", "0"), "");  // empty entries keep their places
  EXPECT_TRUE(store.HasKey("lastopen32", "5"));
  EXPECT_EQ(RecentKey(0), "1");
  EXPECT_EQ(RecentKey(9), "0");
}

TEST(RecentProjects, CaptionsAndFolders) {
  EXPECT_EQ(RecentMenuCaption(0, "/p/a"), "&1 /p/a");
  EXPECT_EQ(RecentMenuCaption(9, "/p/a"), "&0 /p/a");
  // A bare name goes under the projects folder. A drive path is re-rooted at the home folder, with
  // its separators turned and its trailing one dropped. An absolute path stays as given.
  EXPECT_EQ(RecentEntryFolder("Schule", "/home/u/proj/", "/home/u/"), "/home/u/proj/Schule");
  EXPECT_EQ(RecentEntryFolder("c:\\proj\\Schule\\", "/x/", "/home/u/"), "/home/u/proj/Schule");
  EXPECT_EQ(RecentEntryFolder("/srv/Schule", "/x/", "/home/u/"), "/srv/Schule");
}

}  // namespace
}  // namespace valmor::shell
