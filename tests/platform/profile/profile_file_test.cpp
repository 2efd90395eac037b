/*
 * Tests reading and writing of Windows-style profile files. Reading compares section and key names
 * ignoring case; the first section or key of a name wins, and lines before any section or without
 * "=" are skipped. A write changes only the line it concerns, keeps keys another program added
 * meanwhile, keeps the file's line ends, encoding and byte order mark, and refuses names that
 * would break the layout. A failed write is still kept in memory for the rest of the run.
 */
#include "platform/profile/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_folder.h"

namespace valmor {
namespace {

using valmor::testing::ReadBytes;
using valmor::testing::TempFolder;

TEST(ProfileFile, ReadsLikeWindowsProfileFiles) {
  // The text is Latin-1 bytes with CRLF ends; the literal is split after "\xDF" because a
  // following "e" would otherwise be read as part of that hex escape.
  const auto ini = ProfileFile::FromText(
      "orphan=ignored\r\n"
      "[Path]\r\n"
      "; comment=no key\r\n"
      "  Projekt32 =  d:\\data\\proj  \r\n"
      "text32=\"c:\\texte \"\r\n"
      "empty=\r\n"
      "projekt32=second wins never\r\n"
      "no equals sign\r\n"
      "[broken\r\n"
      "after=still in path\r\n"
      "[path]\r\n"
      "model32=duplicate section is not read\r\n"
      "[Gr\xF6\xDF"
      "e]\r\n"
      "k=\xE4\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Blanks around key and value are trimmed, but quotes keep the blank inside them; the second
  // "projekt32" and the repeated [path] section are not read, while "after" still belongs to path
  // because "[broken" is no header; Latin-1 names and values read back as UTF-8.
  const Case cases[] = {
      {"path", "PROJEKT32", "d:\\data\\proj"},
      {"PATH", "text32", "c:\\texte "},
      {"path", "empty", ""},
      {"path", "after", "still in path"},
      {"path", "model32", "<default>"},
      {"path", "orphan", "<default>"},
      {"path", "; comment", "<default>"},
      {"Größe", "K", "ä"},
      {"none", "k", "<default>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.value) << c.section << "/" << c.key;
  }
  // HasKey is true for an empty value but false for a key found only in the ignored duplicate
  // section.
  EXPECT_TRUE(ini.HasKey("path", "empty"));
  EXPECT_FALSE(ini.HasKey("path", "model32"));
  // Keys lists every key line of the first section in file order and spelling, duplicates
  // included.
  EXPECT_EQ(ini.Keys("path"),
            (std::vector<std::string>{"Projekt32", "text32", "empty", "projekt32", "after"}));
  // Sections keeps both spellings of "path" although reading uses only the first.
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Path", "path", "Größe"}));
}

TEST(ProfileFile, WritesOneLineInPlaceAndKeepsEverythingElse) {
  TempFolder t;
  const std::string original =
      "; settings\r\n[path]\r\nprojekt32=c:\\alt\r\nforeign=1\r\n\r\n[other]\r\nx=\xE4\r\n";
  const auto file = t.Write("VALMOR.INI", original);
  // The file is opened by a lower-case name while VALMOR.INI exists on disk; the writes must go to
  // that file.
  ProfileFile ini(t.Path() / "valmor.ini");
  ASSERT_TRUE(ini.WriteString("PATH", "Projekt32", "d:\\neu"));
  ASSERT_TRUE(ini.WriteString("path", "text32", "d:\\txt"));
  ASSERT_TRUE(ini.WriteString("new", "k", "Größe"));
  // The existing key keeps its spelling "projekt32" with only its value changed, the new key
  // follows the section's last key before the blank line, the new section is appended, and "Größe"
  // is stored as Latin-1 bytes because the file was not UTF-8.
  EXPECT_EQ(ReadBytes(file),
            "; settings\r\n[path]\r\nprojekt32=d:\\neu\r\nforeign=1\r\ntext32=d:\\txt\r\n\r\n"
            "[other]\r\nx=\xE4\r\n[new]\r\nk=Gr\xF6\xDF"
            "e\r\n");
  EXPECT_EQ(ProfileFile(file).ReadString("new", "k"), "Größe");
}

TEST(ProfileFile, KeepsLineEndsAndHandlesAMissingFinalLineEnd) {
  struct Case {
    const char* before;
    const char* after;
  };
  // A file with LF ends keeps them, a missing final line end is added before the new line, and an
  // empty file gets CRLF.
  const Case cases[] = {
      {"[a]\nk=1\n", "[a]\nk=1\nn=v\n"},
      {"[a]\nk=1", "[a]\nk=1\nn=v\n"},
      {"", "[a]\r\nn=v\r\n"},
      {"[b]\r\nx=1", "[b]\r\nx=1\r\n[a]\r\nn=v\r\n"},
  };
  for (const auto& c : cases) {
    TempFolder t;
    const auto file = t.Write("f.ini", c.before);
    ProfileFile ini(file);
    ASSERT_TRUE(ini.WriteString("a", "n", "v"));
    EXPECT_EQ(ReadBytes(file), c.after) << c.before;
  }
}

TEST(ProfileFile, KeepsKeysWrittenMeanwhileByAnotherProgram) {
  TempFolder t;
  const auto file = t.Write("f.ini", "[a]\r\nk=1\r\n");
  ProfileFile ini(file);
  // The file changes on disk after ini was opened, and the later write must keep "other=2".
  t.Write("f.ini", "[a]\r\nk=1\r\nother=2\r\n");
  ASSERT_TRUE(ini.WriteString("a", "k", "3"));
  EXPECT_EQ(ReadBytes(file), "[a]\r\nk=3\r\nother=2\r\n");
}

TEST(ProfileFile, RefusesWritesThatWouldLoseOrForgeData) {
  TempFolder t;
  const auto file = t.Write("f.ini", "[a]\r\nk=1\r\n");
  ProfileFile ini(file);
  // The write succeeds, but each CR LF pair ends up as two blanks, so the value cannot add a
  // section of its own.
  ASSERT_TRUE(ini.WriteString("a", "k", "x\r\n[evil]\r\ny=1"));
  EXPECT_EQ(ReadBytes(file), "[a]\r\nk=x  [evil]  y=1\r\n");
  // A key holding "=", a section holding "]" and an empty key are refused.
  EXPECT_FALSE(ini.WriteString("a", "k=v", "1"));
  EXPECT_FALSE(ini.WriteString("a]", "k", "1"));
  EXPECT_FALSE(ini.WriteString("a", "", "1"));

  if (geteuid() != 0) {  // permissions do not bind the superuser
    // With all permissions removed the read returns the default, the write fails, and the content
    // is unchanged once permissions return.
    chmod(file.c_str(), 0);
    ProfileFile locked(file);
    EXPECT_EQ(locked.ReadString("a", "k", "default"), "default");
    EXPECT_FALSE(locked.WriteString("a", "k", "2"));
    chmod(file.c_str(), 0600);
    EXPECT_EQ(ReadBytes(file), "[a]\r\nk=x  [evil]  y=1\r\n");
  }
  ProfileFile nowhere(t.Path() / "missing/folder/f.ini");
  EXPECT_FALSE(nowhere.WriteString("a", "k", "1"));
  // The failed write still leaves the value readable from memory.
  EXPECT_EQ(nowhere.ReadString("a", "k"), "1");  // kept in memory for this run
}

TEST(ProfileFile, DeletesKeysAndKeepsUtf8FilesInUtf8) {
  TempFolder t;
  // The file starts with the UTF-8 byte order mark and uses LF line ends.
  const auto file = t.Write("f.ini", "\xEF\xBB\xBF[a]\nk=ä\nx=1\n");
  ProfileFile ini(file);
  EXPECT_EQ(ini.ReadString("a", "k"), "ä");
  // Deletion compares section and key ignoring case too.
  ASSERT_TRUE(ini.DeleteKey("A", "X"));
  ASSERT_TRUE(ini.WriteString("a", "k", "ö"));
  // The mark, the LF ends and UTF-8 for "ö" are kept, and the deleted line is gone.
  EXPECT_EQ(ReadBytes(file), "\xEF\xBB\xBF[a]\nk=ö\n");
}

}  // namespace
}  // namespace valmor
