/*
 * Tests reading and writing of project link files and the project browser. It checks which entries
 * a folder listing yields and in what order, what text a project's description contributes, and
 * what choosing each kind of entry does in the picker and in the creation dialog.
 */
#include <gtest/gtest.h>

#include "shell/project_browser.h"
#include "shell/project_link.h"
#include "support/temp_folder.h"

namespace valmor::shell {
namespace {

using testing::TempFolder;
using T = BrowserEntryType;

TEST(ProjectLinkTest, ParsesWhatItWritesAndRefusesWhatIsNoLink) {
  // A link written by ProjectLinkText must parse back to the same target and description.
  const ProjectLink link{"/data/proj/alpha", kProjectLinkDescription};
  EXPECT_EQ(ParseProjectLink(ProjectLinkText(link)), link);
  // Section and keys in any case, LF line ends, a trailing separator dropped.
  EXPECT_EQ(ParseProjectLink("[LINK]\ntarget = c:\\proj\\beta\\ \r\\\n"),
            (ProjectLink{"c:\\proj\\beta", ""}));
  // The padding alone reaches kMaxProjectLinkSize, so together with the header the text is over
  // the limit.
  const std::string tooLarge = "[Link]\r\nTarget=/x\r\n" + std::string(kMaxProjectLinkSize, ' ');
  // Each of these is refused: empty text, a key outside any section, another section, no Target, a
  // target made only of separators, a NUL byte kept inside by the explicit length 21, and
  // oversized text.
  for (const std::string& bytes :
       {std::string(), std::string("Target=/x\r\n"), std::string("[Other]\r\nTarget=/x\r\n"),
        std::string("[Link]\r\nDescription=x\r\n"), std::string("[Link]\r\nTarget=\\/\r\n"),
        std::string("[Link]\r\nTarget=/x\0y\r\n", 21),
        tooLarge}) {
    // substr keeps the failure message short for the oversized input.
    EXPECT_EQ(ParseProjectLink(bytes), std::nullopt) << bytes.substr(0, 40);
  }
}

TEST(ProjectBrowserTest, ListsEntriesByTypeThenNameIgnoringCase) {
  TempFolder dir;
  dir.Write("ws/b-folder/x.txt", "");
  dir.Write("ws/A-folder/x.txt", "");
  dir.Write("ws/zeta/beschr.ini", "[fix]\r\nprojkode=Z1\r\nkommentar=Schule\r\n");
  dir.Write("ws/Alpha/beschr.ini", "[fix]\r\nkommentar=nur Kommentar\r\n");
  // Names starting with a dot are left out of the listing, whether folders or files.
  dir.Write("ws/.hidden/beschr.ini", "");
  dir.Write("elsewhere/remote/beschr.ini", "");
  dir.Write("elsewhere/plain/x.txt", "");
  dir.Write("ws/notes.txt", "");
  dir.Write("ws/.profile", "");
  const std::string ws = dir.Str() + "ws/";
  // Links are typed by what their target is. One to a project folder is a ProjectLink, one to a
  // plain folder is a FolderLink, and one to a file is listed as a File.
  ASSERT_TRUE(WriteProjectLink(ws, "to-remote", dir.Str() + "elsewhere/remote"));
  ASSERT_TRUE(WriteProjectLink(ws, "to-plain", dir.Str() + "elsewhere/plain/"));
  ASSERT_TRUE(WriteProjectLink(ws, "to-file", dir.Str() + "ws/notes.txt"));
  // A .lnk file that does not parse as a link is listed as a plain file.
  dir.Write("ws/broken.LNK", "not a link");

  const auto entries = ListBrowserEntries(ws, "/home/u/");
  ASSERT_TRUE(entries);
  std::vector<std::pair<T, std::string>> got;
  for (const auto& e : *entries) got.emplace_back(e.type, e.name);
  // Entries are grouped by type first: parent, folders, folder links, projects, project links,
  // files. Within a group names compare without case, so A-folder comes before b-folder and Alpha
  // before zeta.
  const std::vector<std::pair<T, std::string>> expected = {{T::Parent, ".."},
                                                           {T::Folder, "A-folder"},
                                                           {T::Folder, "b-folder"},
                                                           {T::FolderLink, "to-plain.lnk"},
                                                           {T::Project, "Alpha"},
                                                           {T::Project, "zeta"},
                                                           {T::ProjectLink, "to-remote.lnk"},
                                                           {T::File, "broken.LNK"},
                                                           {T::File, "notes.txt"},
                                                           {T::File, "to-file.lnk"}};
  EXPECT_EQ(got, expected);

  const BrowserEntry& remote = (*entries)[6];
  EXPECT_EQ(remote.target, dir.Str() + "elsewhere/remote");
  // The sort key is a type group digit, a space and the name.
  EXPECT_EQ(remote.sortKey, "4 to-remote.lnk");
  // The linked project's description file is empty, so it gives no text. The text is projkode and
  // kommentar joined by a space, or the comment alone when no code is set.
  EXPECT_EQ(ProjectDataText(remote.descriptionPath), "");
  EXPECT_EQ(ProjectDataText((*entries)[4].descriptionPath), "nur Kommentar");
  EXPECT_EQ(ProjectDataText((*entries)[5].descriptionPath), "Z1 Schule");

  // A missing folder yields nullopt rather than an empty list.
  EXPECT_EQ(ListBrowserEntries(dir.Str() + "missing/", "/home/u/"), std::nullopt);
  const auto root = ListBrowserEntries("/", "/home/u/");
  ASSERT_TRUE(root);
  // The root folder lists no parent entry.
  for (const auto& e : *root) EXPECT_NE(e.type, T::Parent);
}

TEST(ProjectBrowserTest, ChoosingAnEntryInPickerAndCreationDialog) {
  const std::string here = "/data/proj/";
  using K = BrowserStep::Kind;
  // A default BrowserStep means choosing the entry does nothing.
  struct Case {
    T type;
    BrowserStep picker, creation;
  };
  // Parents, folders and folder links are entered in both dialogs. A project is chosen in the
  // picker but does nothing in the creation dialog, where a project link is entered instead of
  // chosen. Paths end in a separator: links use their target, and other entries use the current
  // folder plus the name.
  const Case cases[] = {
      {T::Parent, {K::Enter, "/data/"}, {K::Enter, "/data/"}},
      {T::Folder, {K::Enter, here + "e/"}, {K::Enter, here + "e/"}},
      {T::FolderLink, {K::Enter, "/t/e/"}, {K::Enter, "/t/e/"}},
      {T::Project, {K::Choose, here + "e/"}, {}},
      {T::ProjectLink, {K::Choose, "/t/e/"}, {K::Enter, "/t/e/"}},
      {T::File, {}, {}},
  };
  for (const Case& c : cases) {
    // An entry named "e" whose target is "/t/e".
    const BrowserEntry entry{c.type, "e", "/t/e", "", ""};
    EXPECT_EQ(PickerStep(entry, here), c.picker) << int(c.type);
    EXPECT_EQ(CreationStep(entry, here), c.creation) << int(c.type);
  }
  // The root is its own parent.
  EXPECT_EQ(ParentPath("/"), "/");
  EXPECT_EQ(ParentPath("/data/"), "/");
}

}  // namespace
}  // namespace valmor::shell
