/*
 * Tests the reader and the importer for tagged text files, in which lines starting with "@" carry
 * tags: "@@" opens a heading, "@#" a position under the last heading, "@P" a price, "@U" the
 * German and Italian units and "@C" a comment. ReadTaggedFile turns the bytes into entries plus
 * problems numbered by their line in the file. ImportTaggedBytes and ImportTaggedFile then write
 * the valid entries into an archive through CatalogueEditing and report the rest through the
 * interaction. The import suite runs once for each layout.
 */
#include "texts/tagged_text_import.h"

#include "catalogue_fixture.h"

namespace valmor::texts {
namespace {

// The heading "01.02.03" is stored as "01020300": its groups are joined and padded with "00". The
// position "04.a" is appended to the heading's digits, giving "01020304a".
TEST(TaggedTextFileTest, HeadingPositionSeparatorsAndTags) {
  const std::string file =
      "@@01.02.03\r\n"
      "Titel\r\n"
      "@#04.a /L\r\n"
      "@P10.000;\r\n"
      "@Um\xFD,x;mq,y\r\n"
      "Kurz\r\n"
      "@;\r\n"
      "deutsch lang \x84\r\n"
      "@;\r\n"
      "italiano\r\n"
      "@C comment\r\n";
  // CRLF endings are cut from each line, but a text spanning lines is joined again with "\r\n", as
  // the German text shows.
  const TaggedFile read = ReadTaggedFile(file);
  EXPECT_TRUE(read.problems.empty());
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0].code, "01020300");
  EXPECT_EQ(read.entries[0].german, "Titel");
  // The heading has no "@;" line, so it has no short text.
  EXPECT_FALSE(read.entries[0].withShortText);
  const TaggedEntry& position = read.entries[1];
  EXPECT_EQ(position.code, "01020304a");
  EXPECT_TRUE(position.withShortText);
  // The lines before the second "@;" make up the German text, short part first, and the line after
  // it is the Italian text.
  EXPECT_EQ(position.german, "Kurz\r\ndeutsch lang ä");
  EXPECT_EQ(position.italian, "italiano");
  EXPECT_EQ(position.unitGerman, "m²");
  EXPECT_EQ(position.unitItalian, "mq");
  // "10.000" reads as 10000, so the dot is taken as a thousands separator.
  EXPECT_DOUBLE_EQ(position.priceLire, 10000);
}

// Each problem carries the number of the file line it came from, counted from 1.
TEST(TaggedTextFileTest, BadLinesAreReportedByNumber) {
  const std::string file =
      "vorab\n"         // 1: text before any code
      "@#01\n"          // 2: position before any heading
      "@@01.01.01\n"    // 3
      "@X what\n"       // 4: unknown tag
      "@#ZZ\n"          // 5: bad code
      "Text zu ZZ\n"    // 6
      "@#02\n"          // 7
      "caf\xC3\xA9\n";  // 8: UTF-8 in a DOS file
  const TaggedFile read = ReadTaggedFile(file);
  std::vector<int> lines;
  for (const TaggedProblem& problem : read.problems) lines.push_back(problem.line);
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 4, 5, 8}));
  ASSERT_EQ(read.entries.size(), 2u);
  // The UTF-8 line is reported, yet its entry still keeps the text decoded as UTF-8.
  EXPECT_EQ(read.entries[1].german, "café");
}

class TaggedImportTest : public CatalogueFixture {};

TEST_P(TaggedImportTest, WritesValidEntriesKeepsOthersAndTheStructure) {
  MakeArchive(TextKind::kStandard, "fxt", false);
  Put(TextKind::kStandard, "01.01.01.01", "bleibt", "resta", 3);
  Put(TextKind::kStandard, "01.01.01.02", "alt", "vecchio", 3);
  CatalogueEditing editing(texts_, TextKind::kStandard, ui_);
  // The active key format belongs to another project, and the import must neither use it nor
  // change it.
  SetKeyFormat("5  SA1sN2sN2sN4sN3");  // another project's structure is active
  const std::string file = "@@01.01.01\n@#02\n@P1.500;\nneu\n@;\nnuovo\n@#ZZ\nverloren\n@Q\n";
  // The import works on the archive's own structure.
  const TaggedImportResult result = ImportTaggedBytes(editing, texts_, file, ui_);
  EXPECT_EQ(GetKeyFormat(), "5  SA1sN2sN2sN4sN3");
  // Puts the default structure back before the archive is read below.
  SetKeyFormat(kDefaultKeyFormat);
  // The two written entries are the heading 01.01.01 and position 02, which overwrites "alt".
  // Position 01 is not in the file and keeps its text.
  EXPECT_EQ(result.written, 2);
  // The problems are the bad code "ZZ" and the unknown tag "@Q".
  EXPECT_EQ(result.problems, 2);
  const auto errors = ui_.Texts(ScriptedInteraction::Kind::Error);
  // All problems arrive in one error message, with one "Zeile" part for each problem.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Zeile 7: Kode ist nicht korrekt"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Zeile 9: code not rec"), std::string::npos);
  EXPECT_EQ(texts_.Read("01.01.01.01", TextKind::kStandard)->fullGerman, "bleibt");
  const auto replaced = texts_.Read("01.01.01.02", TextKind::kStandard);
  EXPECT_EQ(replaced->fullGerman, "neu");
  EXPECT_EQ(replaced->fullItalian, "nuovo");
  EXPECT_EQ(replaced->price, 1500);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Information),
            std::vector<std::string>{"Import beendet"});
}

// The archive is made with a structure other than the default, and the import writes nothing into
// it. A missing file reports opened as false and shows the open error.
TEST_P(TaggedImportTest, RefusedForAnotherStructureOrAMissingFile) {
  const std::string structure = "4  SN3SN2SN2SN2";
  SetKeyFormat(structure);
  MakeArchive(TextKind::kStandard, "toscana", true, structure);  // euro: new layout
  CatalogueEditing editing(texts_, TextKind::kStandard, ui_);
  EXPECT_EQ(ImportTaggedBytes(editing, texts_, "@@01\n", ui_).written, 0);
  EXPECT_EQ(texts_.FirstCode(TextKind::kStandard), "");
  EXPECT_EQ(ImportTaggedFile(editing, texts_, folder_.Path() / "none.fxt", ui_).opened, false);
  EXPECT_EQ(ui_.Texts(ScriptedInteraction::Kind::Error).back(), "Fehler beim Öffnen der Datei");
}

// The boundary callback returns true on its third call, which stands for "Unterbrechen" being
// pressed. The one question is answered with c.yes. On yes only the heading and 01 stay; on no all
// four entries are written.
TEST_P(TaggedImportTest, UnterbrechenAsksAtTheNextEntryAndYesEndsTheImport) {
  MakeArchive(TextKind::kStandard, "fxt", false);
  CatalogueEditing editing(texts_, TextKind::kStandard, ui_);
  const std::string file = "@@01.01.01\n@#01\neins\n@#02\nzwei\n@#03\ndrei\n";
  struct Case {
    bool yes;
    int written;
    std::vector<std::string> codes;
  };
  // The user presses "Unterbrechen" while the second entry is written.
  const Case cases[] = {{false, 4, {"01.01.01.00", "01.01.01.01", "01.01.01.02", "01.01.01.03"}},
                        {true, 2, {"01.01.01.00", "01.01.01.01"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yes);
    // Each case starts from an empty archive, so the entries written by the first case do not
    // count in the second.
    for (std::string code = texts_.FirstCode(TextKind::kStandard); !code.empty();
         code = texts_.FirstCode(TextKind::kStandard)) {
      ASSERT_TRUE(texts_.Delete(code, TextKind::kStandard));
    }
    ScriptedInteraction ui({c.yes});
    int boundary = 0;
    const TaggedImportResult result =
        ImportTaggedBytes(editing, texts_, file, ui, [&] { return ++boundary == 3; });
    EXPECT_EQ(result.written, c.written);
    EXPECT_EQ(result.interrupted, c.yes);
    EXPECT_EQ(ui.Texts(ScriptedInteraction::Kind::Question),
              std::vector<std::string>{"Wollen Sie wirklich unterbrechen?"});
    // No question was asked beyond the one scripted answer.
    EXPECT_EQ(ui.UnscriptedQuestions(), 0);
    std::vector<std::string> codes;
    for (std::string code = texts_.FirstCode(TextKind::kStandard); !code.empty();
         code = texts_.CodeAfter(code, TextKind::kStandard)) {
      // The codes are compared in their dotted display form.
      codes.push_back(CodeToDisplay(code));
    }
    EXPECT_EQ(codes, c.codes);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TaggedImportTest, ::testing::Values(Layout::kNew, Layout::kOld),
                         LayoutName);

}  // namespace
}  // namespace valmor::texts
