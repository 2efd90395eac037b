/*
 * Tests the file helpers against real files in a temporary folder: case-insensitive name lookup,
 * sorted wildcard listings, whole-file atomic writes, copies and deletes, writers that publish
 * piece by piece only on Commit, and folder creation. Each test makes its own TempFolder, so files
 * never pass from one test to another. Several checks count the folder's entries to show that an
 * atomic write leaves no temporary file beside its target.
 */
#include "platform/files/file_ops.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace valmor::files {
namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

// Files are created in one case and looked up in another; FindExisting must return the spelling
// found on disk, not the spelling asked for.
TEST(FileOps, FindsExistingNamesIgnoringCase) {
  TempFolder t;
  t.Write("Proj/Schule/BESCHR.INI", "x");
  const auto found = FindExisting(t.Path() / "proj/schule/beschr.ini");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, t.Path() / "Proj/Schule/BESCHR.INI");
  EXPECT_TRUE(FolderExists(t.Path() / "PROJ/schule"));
  // FolderExists is false for a path that names a file, so the kind of entry is checked as well as
  // the name.
  EXPECT_FALSE(FolderExists(t.Path() / "proj/schule/beschr.ini"));
  EXPECT_TRUE(FileExists(t.Path() / "proj/SCHULE/beschr.ini"));
  EXPECT_FALSE(FindExisting(t.Path() / "proj/nothing"));
  // A new name keeps its spelling under the existing folders' real case.
  EXPECT_EQ(ResolveExisting(t.Path() / "proj/schule/massen.dbf"),
            t.Path() / "Proj/Schule/massen.dbf");
}

TEST(FileOps, ListsMatchingFilesSorted) {
  TempFolder t;
  // Case is ignored in the folder and the pattern alike: "D" finds folder "d", "*.dbf" matches
  // "A.DBF", and the folder "sub.dbf" is left out of the list.
  for (const char* name : {"b.dbf", "A.DBF", "c.dbt", "a.ntx"})
    t.Write(std::string("d/") + name, "");
  t.MakeFolder("d/sub.dbf");
  EXPECT_EQ(ListFiles(t.Path() / "D", "*.dbf"), (std::vector<std::string>{"A.DBF", "b.dbf"}));
  // A folder that does not exist gives an empty list rather than an error.
  EXPECT_EQ(ListFiles(t.Path() / "missing", "*"), std::vector<std::string>{});
  EXPECT_TRUE(MatchesWildcard("vorb_1_ge.txt", "vorb_*_ge.txt"));
  EXPECT_TRUE(MatchesWildcard("x.flt", "*.FLT"));
  // The pattern must match up to the end of the name, so the extra "2" makes "*.flt" fail.
  EXPECT_FALSE(MatchesWildcard("x.flt2", "*.flt"));
  EXPECT_TRUE(MatchesWildcard("ab", "a?"));
}

TEST(FileOps, WritesAtomicallyCopiesAndDeletes) {
  TempFolder t;
  const auto file = t.Path() / "Valmor.ini";
  ASSERT_TRUE(WriteFileAtomically(file, "one"));
  // Both writes name the same file in different case, so one file holding the second content is
  // expected.
  ASSERT_TRUE(WriteFileAtomically(t.Path() / "valmor.ini", "two"));  // replaces the same file
  EXPECT_EQ(ReadBytes(file), "two");
  EXPECT_EQ(ReadWholeFile(t.Path() / "VALMOR.INI"), "two");
  // Exactly one entry shows that neither write left a temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(t.Path()), fs::directory_iterator()), 1);

  EXPECT_TRUE(CopyFileReplacing(file, t.Path() / "copy.ini"));
  EXPECT_EQ(ReadBytes(t.Path() / "copy.ini"), "two");
  EXPECT_FALSE(CopyFileReplacing(t.Path() / "none", t.Path() / "x"));
  EXPECT_TRUE(DeleteFileIfExists(t.Path() / "COPY.INI"));
  EXPECT_FALSE(fs::exists(t.Path() / "copy.ini"));
  // Deleting a file that is already gone still reports success.
  EXPECT_TRUE(DeleteFileIfExists(t.Path() / "copy.ini"));

  // A missing parent folder makes the write fail; no folders are created for it.
  EXPECT_FALSE(WriteFileAtomically(t.Path() / "no/such/folder/f", "x"));
  EXPECT_FALSE(ReadWholeFile(t.Path() / "none"));
}

// A file written piece by piece replaces its target only on Commit; a
// writer given up (a failed printout) leaves the old content and no
// temporary file behind.
TEST(FileOps, PiecewiseWriterReplacesOnlyOnCommit) {
  TempFolder t;
  const auto file = t.Path() / "doc.rtf";
  t.Write("doc.rtf", "old");
  {
    AtomicFileWriter writer(file);
    ASSERT_TRUE(writer.Write("new "));
    EXPECT_EQ(ReadBytes(file), "old");  // not yet in place
  }
  // The writer left its scope without Commit, so the target keeps its old bytes and the temporary
  // file is gone.
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(t.Path()), fs::directory_iterator()), 1);
  {
    AtomicFileWriter writer(t.Path() / "DOC.RTF");
    ASSERT_TRUE(writer.Write("new "));
    ASSERT_TRUE(writer.Write(""));
    ASSERT_TRUE(writer.Write("content"));
    ASSERT_TRUE(writer.Commit());
    EXPECT_FALSE(writer.Write("more"));  // nothing after the commit
  }
  EXPECT_EQ(ReadBytes(file), "new content");
  EXPECT_EQ(std::distance(fs::directory_iterator(t.Path()), fs::directory_iterator()), 1);

  // A writer aimed at a missing folder fails on Write and again on Commit.
  AtomicFileWriter nowhere(t.Path() / "no/such/folder/f");
  EXPECT_FALSE(nowhere.Write("x"));
  EXPECT_FALSE(nowhere.Commit());
}

TEST(FileOps, CreatesFoldersAndProbesWritability) {
  TempFolder t;
  // CreateFolder makes only the last level, so "a/b" fails while "a" is missing; CreateFolders
  // makes the whole chain.
  EXPECT_FALSE(CreateFolder(t.Path() / "a/b"));  // only the last level
  EXPECT_TRUE(CreateFolders(t.Path() / "a/b"));
  // "A/c" resolves onto the existing folder "a", so the new folder lands under it.
  EXPECT_TRUE(CreateFolder(t.Path() / "A/c"));
  EXPECT_TRUE(fs::is_directory(t.Path() / "a/c"));
  EXPECT_TRUE(IsWritableFolder(t.Path()));
  EXPECT_FALSE(IsWritableFolder(t.Path() / "missing"));
}

}  // namespace
}  // namespace valmor::files
