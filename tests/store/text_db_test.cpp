/*
 * Exercises TTextDB, which keeps text archives open in slots chosen by TextKind, on temporary
 * folders. Tests cover creating, opening, writing, reading and deleting in the new and old
 * layouts, and walks in code order checked against single reads. They also cover the
 * duplicate-code check and repair with backups, index rebuild, reader counts shared by two engines
 * through an ini file, and the copy to euro. Failure tests inject a failure at each step in turn
 * and require every file to be byte-identical afterwards, using the snapshot helper from the
 * shared test support.
 */
#include "store/text_db.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/dbase/table.h"
#include "platform/profile/profile_file.h"
#include "store/backup_files.h"
#include "store/reader_counts.h"
#include "store_test_support.h"

namespace valmor::store {
namespace {

namespace fs = std::filesystem;

// Both units default to "m"; tests that need other units overwrite them after the call.
TText MakeText(const std::string& code, const std::string& german, const std::string& italian,
               double price) {
  TText text;
  text.code = code;
  text.unitGerman = "m";
  text.unitItalian = "m";
  text.fullGerman = german;
  text.fullItalian = italian;
  text.price = price;
  return text;
}

class TextDbTest : public StoreTest {
 protected:
  // Standard catalogues live in the "d" subfolder; old-layout tests put the Italian table in a
  // sibling "i" folder.
  fs::path Catalogue(const std::string& name) { return folder_.Path() / "d" / name; }
  // A new-layout standard archive "cat" and project texts, both open.
  void OpenStandardAndProjectArchives() {
    fs::create_directories(folder_.Path() / "d");
    ASSERT_TRUE(
        texts_.Create(Catalogue("cat"), true, TextKind::kStandard, "4M0SN2SN2SN2SN2", true));
    // Open answers with a non-empty string on success and an empty one on failure, such as when
    // the slot is already open.
    ASSERT_FALSE(texts_.Open(Catalogue("cat"), TextKind::kStandard).empty());
    ASSERT_TRUE(texts_.Create(folder_.Path() / "text", true, TextKind::kProject, "", true));
    ASSERT_FALSE(texts_.Open(folder_.Path() / "text", TextKind::kProject).empty());
  }

  // The base fixture's members are built before this one, so the engine and interaction it refers
  // to already exist.
  TTextDB texts_{mainDb_, interaction_};
};

TEST_F(TextDbTest, NewLayoutCreateOpenWriteRead) {
  fs::create_directories(folder_.Path() / "d");
  ASSERT_TRUE(texts_.Create(Catalogue("cat"), true, TextKind::kStandard, "4M0SN2SN2SN2SN2", false));
  // A new-layout archive reports "N" followed by its key format.
  EXPECT_EQ(texts_.Open(Catalogue("cat"), TextKind::kStandard), "N4M0SN2SN2SN2SN2");
  EXPECT_EQ(texts_.Open(Catalogue("cat"), TextKind::kStandard), "") << "slot already open";
  // This archive was created with false as the last Create argument; the special archive created
  // with true further down reports EuroOf true.
  EXPECT_FALSE(texts_.EuroOf(TextKind::kStandard));

  TText heading = MakeText("01.00.00.00", "Erdarbeiten", "Scavi", 0);
  heading.headingGerman = true;
  ASSERT_TRUE(texts_.Write(TextKind::kStandard, heading));
  // The text spans two lines and is a heading, so Read splits it into a short first line and a
  // long remainder.
  TText item = MakeText("01.02.03.04", "Aushub\r\nmit Bagger", "Scavo\r\ncon escavatore", 12.5);
  item.unitItalian = "mc";
  item.unitGerman = "m³";
  item.headingGerman = true;
  ASSERT_TRUE(texts_.Write(TextKind::kStandard, item));
  // Appending a record fills in its record number through the reference Write takes.
  EXPECT_GT(item.recordNumber, 0);

  // Write was given a dotted code, but Read finds it by the undotted form and returns the code
  // undotted.
  const auto read = texts_.Read("01020304", TextKind::kStandard);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->code, "01020304");
  EXPECT_EQ(read->unitGerman, "m³");
  EXPECT_EQ(read->unitItalian, "mc");
  EXPECT_EQ(read->shortGerman, "Aushub");
  EXPECT_EQ(read->longGerman, "mit Bagger");
  EXPECT_EQ(read->longItalian, "con escavatore");
  EXPECT_DOUBLE_EQ(read->price, 12.5);
  EXPECT_FALSE(read->euro);
  EXPECT_EQ(read->recordNumber, item.recordNumber);

  // Rewriting in place by record number, and find-or-append by code.
  TText changed = *read;
  changed.price = 13;
  ASSERT_TRUE(texts_.Write(TextKind::kStandard, changed));
  TText again = MakeText("01.02.03.04", "neu", "nuovo", 14);
  // kFindOrAppend makes Write look the code up; it is found, so the same record is reused and the
  // price 14 replaces 13.
  again.recordNumber = kFindOrAppend;
  ASSERT_TRUE(texts_.Write(TextKind::kStandard, again));
  EXPECT_EQ(again.recordNumber, item.recordNumber);
  EXPECT_EQ(texts_.PriceOf("01.02.03.04", TextKind::kStandard), 14);

  EXPECT_TRUE(texts_.Exists("01.00.00.00", TextKind::kStandard));
  // "!" is the key of the header record, which Exists does not count as a text.
  EXPECT_FALSE(texts_.Exists("!", TextKind::kStandard)) << "the header is no text";
  EXPECT_EQ(texts_.ArchiveOf("01.02.03.04"), TextKind::kStandard);
  EXPECT_EQ(texts_.ArchiveOf("09.09.09.09"), TextKind::kNone);
  EXPECT_EQ(texts_.FirstCode(TextKind::kStandard), "01000000");
  EXPECT_EQ(texts_.NextCode("01000000", TextKind::kStandard), "01020304");
  // NextCode gives an empty string after the last code, which ends the loops in later tests.
  EXPECT_EQ(texts_.NextCode("01020304", TextKind::kStandard), "");

  ASSERT_TRUE(texts_.Delete("01.00.00.00", TextKind::kStandard));
  EXPECT_FALSE(texts_.Exists("01.00.00.00", TextKind::kStandard));
  // A second Delete of the same code fails because nothing is left to remove.
  EXPECT_FALSE(texts_.Delete("01.00.00.00", TextKind::kStandard));
  texts_.Close(TextKind::kStandard);
  // After Close, Read on that slot gives no value instead of reading stale data.
  EXPECT_FALSE(texts_.Read("01.02.03.04", TextKind::kStandard)) << "closed slot";
}

TEST_F(TextDbTest, OldLayoutStandardArchiveKeepsLanguagesInTwoTables) {
  fs::create_directories(folder_.Path() / "d");
  fs::create_directories(folder_.Path() / "i");
  // In the old layout Create also writes the Italian table in the "i" folder.
  ASSERT_TRUE(texts_.Create(Catalogue("alt"), false, TextKind::kStandard, "", false));
  ASSERT_TRUE(fs::exists(folder_.Path() / "i" / "alt.dbf"));
  // Create got an empty key format, yet Open reports the one set in StoreTest::SetUp, prefixed
  // with "O" for the old layout.
  EXPECT_EQ(texts_.Open(Catalogue("alt"), TextKind::kStandard), "O4M0SN2SN2SN2SN2");
  TText text = MakeText("01.02.03.04", "Rohr ø 10\r\nlang " + std::string(70, 'x'), "Tubo", 1500);
  text.unitItalian = "ml";
  text.headingGerman = text.headingItalian = true;
  // Both language tables must be open before an old-layout standard archive accepts a write.
  EXPECT_FALSE(texts_.Write(TextKind::kStandard, text)) << "Italian table not open";
  // The Italian table is opened into the same slot by passing TextTable::kItalian.
  ASSERT_FALSE(
      texts_.Open(folder_.Path() / "i" / "alt", TextKind::kStandard, TextTable::kItalian).empty());
  ASSERT_TRUE(texts_.Write(TextKind::kStandard, text));
  const auto read = texts_.Read("01.02.03.04", TextKind::kStandard);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->fullGerman, text.fullGerman);
  EXPECT_EQ(read->longGerman, "lang " + std::string(70, 'x'));
  EXPECT_EQ(read->unitItalian, "ml");
  EXPECT_EQ(read->shortItalian, "Tubo");
  EXPECT_EQ(read->longItalian, "") << "old layout: heading without a second line";
  // The engine's files are released so the raw dbase table below can open the German file
  // directly.
  texts_.CloseAll();

  // The bytes as stored: the long German text in the memo, OEM with 0xED.
  ScriptedInteraction quiet;
  auto table = dbase::Table::Open(mainDb_.Engine(), Catalogue("alt"));
  ASSERT_TRUE(table && table->Top() == dbase::kSuccess);
  EXPECT_EQ(table->MemoStr(table->Field("TESTO")).substr(0, 15), "Rohr \xED 10\x1E\nlang");
  // The short column is 65 characters wide here and holds only blanks, the whole text being in the
  // memo.
  EXPECT_EQ(table->Str(table->Field("CTESTO")), std::string(65, ' '));
  EXPECT_EQ(table->Str(table->Field("OVERWRT")), "M");
}

TEST_F(TextDbTest, OldLayoutProjectTextsCarryTheItalianUnitInTheText) {
  ASSERT_TRUE(texts_.Create(folder_.Path() / "text", false, TextKind::kProject, "", false));
  ASSERT_FALSE(texts_.Open(folder_.Path() / "text", TextKind::kProject).empty());
  TText text = MakeText("99.01.01.01", "Sonder", "speciale", 100);
  text.unitItalian = "pz";
  text.unitGerman = "Stk";
  ASSERT_TRUE(texts_.Write(TextKind::kProject, text));
  const auto read = texts_.Read("99.01.01.01", TextKind::kProject);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->unitGerman, "Stk");
  EXPECT_EQ(read->unitItalian, "pz");
  EXPECT_EQ(read->fullGerman, "Sonder");
  EXPECT_EQ(read->fullItalian, "speciale");
  EXPECT_FALSE(read->lowCode);
  // Write takes its text by reference, so the assignment passes the variable itself rather than a
  // temporary.
  ASSERT_TRUE(texts_.Write(TextKind::kProject, text = MakeText("12.01.01.01", "a", "b", 1)));
  EXPECT_TRUE(texts_.Read("12.01.01.01", TextKind::kProject)->lowCode);
  EXPECT_TRUE(fs::exists(folder_.Path() / "text.ntx")) << "tag TEXT for project texts";
}

// A walk in code order finds each entry by moving forward from the last:
// the lists' walk gives what ReadShown gives, the cost estimate's walk what
// ArchiveOf and Read give, for codes in either archive, codes no archive
// holds, long gaps, a code behind the last one, and both see a text changed
// before the next walk.
TEST_F(TextDbTest, WalksGiveWhatReadShownAndReadGive) {
  // An ASSERT inside the helper returns only from the helper, so this wrapper stops the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(OpenStandardAndProjectArchives());
  const auto code = [](int title, int position) {
    char text[16];
    std::snprintf(text, sizeof text, "01.02.%02d.%02d", title, position);
    return std::string(text);
  };
  for (int title = 1; title <= 3; ++title) {
    // Titles 1 and 3 get positions 0, 3, ..., 30 (11 texts each), title 2 every position 0 to 30
    // (31 texts); position 0 is the heading and the price equals the position.
    for (int position = 0; position <= 30; position += (title == 2 ? 1 : 3)) {
      TText text = MakeText(code(title, position), "Text " + code(title, position) + "\r\nmehr",
                            "Testo", position);
      text.headingGerman = position == 0;
      ASSERT_TRUE(texts_.Write(TextKind::kStandard, text));
    }
  }
  // These three project texts share their codes with standard texts of title 2.
  for (int position : {4, 6, 30}) {
    TText text = MakeText(code(2, position), "Projekt", "Progetto", 7);
    ASSERT_TRUE(texts_.Write(TextKind::kProject, text));
  }
  // In order with gaps of every width, then missing codes, one behind, the end.
  std::vector<std::string> codes;
  // Step 1 + title gives gaps of widths 1 to 5; titles 0 and 4 hold no text at all, and position
  // 31 lies past the last one written.
  for (int title = 0; title <= 4; ++title) {
    for (int position = 0; position <= 31; position += 1 + title)
      codes.push_back(code(title, position));
  }
  // These codes go backwards: one missing behind the walk, one already passed, one beyond every
  // archive, then one further back, so the walk must cope with requests behind its position.
  codes.insert(codes.end(), {code(1, 5), code(2, 0), "09.09.09.09", code(1, 3)});

  for (const Language language : {Language::German, Language::Italian}) {
    std::vector<std::pair<TextKind, std::optional<TText>>> walked;
    // One walk object serves every code in order, so it must give the same result as the fresh
    // ReadShown call it is compared with below.
    TTextDB::ShownWalk walk(texts_, language);
    for (const std::string& each : codes) {
      // The kind is preset to kStandard, so a walk that leaves it unchanged for a missing code
      // would differ from ReadShown, which sets kNone.
      TextKind kind = TextKind::kStandard;
      auto text = walk.Read(each, kind);
      walked.emplace_back(kind, std::move(text));
    }
    for (size_t i = 0; i < codes.size(); ++i) {
      SCOPED_TRACE(codes[i]);
      TextKind kind = TextKind::kStandard;
      const auto shown = texts_.ReadShown(codes[i], language, kind);
      EXPECT_EQ(walked[i].first, kind);
      ASSERT_EQ(walked[i].second.has_value(), shown.has_value());
      if (!shown) continue;
      const TText& got = *walked[i].second;
      EXPECT_EQ(std::tie(got.code, got.recordNumber, got.headingGerman),
                std::tie(shown->code, shown->recordNumber, shown->headingGerman));
      EXPECT_DOUBLE_EQ(got.price, shown->price);
      EXPECT_EQ(
          std::tie(got.unitGerman, got.shortGerman, got.longGerman, got.fullGerman),
          std::tie(shown->unitGerman, shown->shortGerman, shown->longGerman, shown->fullGerman));
      EXPECT_EQ(std::tie(got.unitItalian, got.shortItalian, got.longItalian, got.fullItalian),
                std::tie(shown->unitItalian, shown->shortItalian, shown->longItalian,
                         shown->fullItalian));
    }
  }

  // The cost estimate's walk gives both languages, as ArchiveOf and Read do.
  const auto fields = [](const TText& t) {
    // Every field of both languages is compared, including both record numbers.
    return std::make_tuple(t.code, t.unitGerman, t.unitItalian, t.shortGerman, t.shortItalian,
                           t.longGerman, t.longItalian, t.fullGerman, t.fullItalian, t.price,
                           t.headingGerman, t.headingItalian, t.euro, t.recordNumber,
                           t.italianRecordNumber);
  };
  std::vector<std::pair<TextKind, std::optional<TText>>> walked;
  TTextDB::TextWalk textWalk(texts_);
  for (const std::string& each : codes) {
    TextKind kind = TextKind::kStandard;
    auto text = textWalk.Read(each, kind);
    walked.emplace_back(kind, std::move(text));
  }
  for (size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(codes[i]);
    const TextKind kind = texts_.ArchiveOf(codes[i]);
    EXPECT_EQ(walked[i].first, kind);
    // Read needs an archive, so codes ArchiveOf places in none are compared only by having no
    // value.
    const auto read = kind == TextKind::kNone ? std::nullopt : texts_.Read(codes[i], kind);
    ASSERT_EQ(walked[i].second.has_value(), read.has_value());
    if (read) EXPECT_EQ(fields(*walked[i].second), fields(*read));
  }

  // The text at 2/5 is not a heading, so the new one-line German text comes back as its long part.
  auto changed = texts_.Read(code(2, 5), TextKind::kStandard);
  ASSERT_TRUE(changed);
  changed->fullGerman = "geändert";
  ASSERT_TRUE(texts_.Write(TextKind::kStandard, *changed));
  TTextDB::ShownWalk walk(texts_, Language::German);
  TextKind kind = TextKind::kNone;
  // Reading 2/1 first places the new walk before 2/5, so the next read moves forward over the
  // changed record.
  ASSERT_TRUE(walk.Read(code(2, 1), kind));
  const auto again = walk.Read(code(2, 5), kind);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->longGerman, "geändert");
  EXPECT_EQ(kind, TextKind::kStandard);
  TTextDB::TextWalk bothLanguages(texts_);
  ASSERT_TRUE(bothLanguages.Read(code(2, 1), kind));
  const auto changedBoth = bothLanguages.Read(code(2, 5), kind);
  ASSERT_TRUE(changedBoth);
  EXPECT_EQ(changedBoth->longGerman, "geändert");
  // Only the German text was changed; the Italian text keeps the value written at the start.
  EXPECT_EQ(changedBoth->longItalian, "Testo");
}

// The catalogue list of one language scans its entries into one reused
// entry: each gives what ReadShown gives, a short text after a long one, an
// entry without unit after one with, a heading without remainder.
TEST_F(TextDbTest, ScanEntriesInOneLanguageGivesWhatReadShownGives) {
  ASSERT_NO_FATAL_FAILURE(OpenStandardAndProjectArchives());
  // 700 characters make the first entry far longer than those scanned after it into the same
  // reused entry.
  const std::string longText(700, 'L');
  TText first = MakeText("01.01.01.01", longText + "\r\n" + longText, "Lungo\r\n" + longText, 3);
  // No units and an empty Italian text follow an entry that had both, so leftovers from the
  // earlier entry would show.
  TText shorter = MakeText("01.01.01.02", "kurz", "", 4.5);
  shorter.unitGerman = shorter.unitItalian = "";
  TText heading = MakeText("01.01.02.00", "Titel", "Titolo", 0);
  heading.headingGerman = true;
  TText last = MakeText("01.01.02.01", "Zeile\r\nzwei {x}", "Riga\r\ndue", 7);
  last.unitItalian = "pz";
  for (TText* text : {&first, &shorter, &heading, &last})
    ASSERT_TRUE(texts_.Write(TextKind::kStandard, *text));

  for (const Language language : {Language::German, Language::Italian}) {
    SCOPED_TRACE(language == Language::German ? "German" : "Italian");
    std::vector<std::string> scanned;
    // The callback gets each code and a pointer to the filled entry; returning true continues the
    // scan.
    EXPECT_TRUE(texts_.ScanEntries(
        TextKind::kStandard, "",
        [&](std::string_view code, const TText* got) {
          TextKind kind = TextKind::kNone;
          const auto shown = texts_.ReadShown(std::string(code), language, kind);
          EXPECT_TRUE(got != nullptr && shown.has_value()) << code;
          // Returning true after a mismatch keeps the scan going, so every later entry is still
          // checked.
          if (got == nullptr || !shown) return true;
          EXPECT_EQ(std::tie(got->code, got->recordNumber, got->headingGerman, got->euro),
                    std::tie(shown->code, shown->recordNumber, shown->headingGerman, shown->euro));
          EXPECT_DOUBLE_EQ(got->price, shown->price);
          EXPECT_EQ(std::tie(got->unitGerman, got->shortGerman, got->longGerman),
                    std::tie(shown->unitGerman, shown->shortGerman, shown->longGerman));
          EXPECT_EQ(std::tie(got->unitItalian, got->shortItalian, got->longItalian),
                    std::tie(shown->unitItalian, shown->shortItalian, shown->longItalian));
          scanned.push_back(std::string(code));
          return true;
        },
        language));
    // Codes come back undotted and in code order, each once, in both languages.
    EXPECT_EQ(scanned, (std::vector<std::string>{"01010101", "01010102", "01010200", "01010201"}));
  }
}

// The lists' read: the archive ArchiveOf names, and the fields of one
// language as Read gives them; a text added between two reads is seen.
TEST_F(TextDbTest, ReadShownGivesOneLanguageFromTheArchiveThatHoldsTheCode) {
  ASSERT_NO_FATAL_FAILURE(OpenStandardAndProjectArchives());
  TText heading = MakeText("01.00.00.00", "Erdarbeiten\r\nund mehr", "Scavi", 0);
  heading.headingGerman = true;
  TText item = MakeText("01.02.03.04", "Aushub über\r\nzwei Zeilen", "Scavo", 12.5);
  item.unitItalian = "mc";
  item.unitGerman = "m³";
  // German is left empty here, so only the unit and the Italian text are filled.
  TText unitOnly = MakeText("01.02.03.05", "", "Solo italiano", 1);
  for (TText* text : {&heading, &item, &unitOnly}) {
    ASSERT_TRUE(texts_.Write(TextKind::kStandard, *text));
  }
  // The project archive holds the same code as the standard one; the loop below only requires
  // ReadShown to pick the archive ArchiveOf names.
  TText project = MakeText("01.02.03.04", "Projekttext", "Testo progetto", 20);
  ASSERT_TRUE(texts_.Write(TextKind::kProject, project));

  for (const char* code : {"01.00.00.00", "01.02.03.04", "01.02.03.05"}) {
    for (const Language language : {Language::German, Language::Italian}) {
      SCOPED_TRACE(std::string(code) + (language == Language::German ? " de" : " it"));
      TextKind kind = TextKind::kNone;
      const auto shown = texts_.ReadShown(code, language, kind);
      ASSERT_EQ(kind, texts_.ArchiveOf(code));
      const auto read = texts_.Read(code, kind);
      ASSERT_TRUE(shown && read);
      EXPECT_EQ(shown->code, read->code);
      EXPECT_DOUBLE_EQ(shown->price, read->price);
      EXPECT_EQ(shown->euro, read->euro);
      EXPECT_EQ(shown->recordNumber, read->recordNumber);
      if (language == Language::German) {
        EXPECT_EQ(std::tie(shown->unitGerman, shown->shortGerman, shown->longGerman),
                  std::tie(read->unitGerman, read->shortGerman, read->longGerman));
      } else {
        EXPECT_EQ(std::tie(shown->unitItalian, shown->shortItalian, shown->longItalian),
                  std::tie(read->unitItalian, read->shortItalian, read->longItalian));
      }
    }
  }
  // Preset to kStandard so the expectation below proves ReadShown writes kNone for a code no
  // archive holds.
  TextKind kind = TextKind::kStandard;
  EXPECT_FALSE(texts_.ReadShown("09.09.09.09", Language::German, kind));
  EXPECT_EQ(kind, TextKind::kNone);
  // The code is written after a failed ReadShown, and the next ReadShown must find it.
  ASSERT_TRUE(texts_.Write(TextKind::kStandard, project = MakeText("09.09.09.09", "neu", "", 1)));
  const auto added = texts_.ReadShown("09.09.09.09", Language::German, kind);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->longGerman, "neu");
  EXPECT_EQ(kind, TextKind::kStandard);
}

// Without zero fill codes begin with blanks and sort before the header "!".
TEST_F(TextDbTest, WalksReachCodesThatBeginWithBlanks) {
  ASSERT_TRUE(SetKeyFormat("4  SN3SN2SN2SN2"));
  fs::create_directories(folder_.Path() / "sp");
  const fs::path path = folder_.Path() / "sp" / "spez";
  ASSERT_TRUE(texts_.Create(path, true, TextKind::kSpecial, "4  SN3SN2SN2SN2", true));
  ASSERT_EQ(texts_.Open(path, TextKind::kSpecial), "N4  SN3SN2SN2SN2");
  EXPECT_TRUE(texts_.EuroOf(TextKind::kSpecial));
  // Codes with parts of different widths; the expected walk shows each part right-aligned with
  // blanks, first in three places, then in two.
  for (const char* code : {"1.2.3.4", "100.1.1.1", "12.1.1.1"}) {
    TText text = MakeText(code, "d", "i", 1);
    ASSERT_TRUE(texts_.Write(TextKind::kSpecial, text));
  }
  std::vector<std::string> walked;
  for (std::string code = texts_.FirstCode(TextKind::kSpecial); !code.empty();
       code = texts_.NextCode(code, TextKind::kSpecial)) {
    walked.push_back(code);
  }
  // A blank sorts before any digit, so "  1" comes before " 12" and " 12" before "100".
  EXPECT_EQ(walked, (std::vector<std::string>{"  1 2 3 4", " 12 1 1 1", "100 1 1 1"}));
  // The filter arguments are given in the same blank-padded form the stored codes use.
  EXPECT_EQ(texts_.NextCodeWith("", " 12", "", TextKind::kSpecial), " 12 1 1 1");
  EXPECT_EQ(texts_.NextCodeWith("", "", " 4", TextKind::kSpecial), "  1 2 3 4");
  texts_.Close(TextKind::kSpecial);
  // Reopening finds the header by its key although it is not first.
  EXPECT_EQ(texts_.Open(path, TextKind::kSpecial), "N4  SN3SN2SN2SN2");
  // The euro flag is still reported after closing and reopening.
  EXPECT_TRUE(texts_.EuroOf(TextKind::kSpecial));
}

TEST_F(TextDbTest, DuplicateCodeIsReportedOnceAndRepaired) {
  fs::create_directories(folder_.Path() / "d");
  ASSERT_TRUE(texts_.Create(Catalogue("dup"), true, TextKind::kStandard, "4M0SN2SN2SN2SN2", true));
  ASSERT_FALSE(texts_.Open(Catalogue("dup"), TextKind::kStandard).empty());
  for (const char* code : {"01.01.01.01", "01.01.01.02", "01.01.01.02", "01.01.01.03"}) {
    TText text = MakeText(code, "d", "i", 1);
    ASSERT_TRUE(texts_.Write(TextKind::kStandard, text));
  }
  std::vector<std::string> walked;
  for (std::string code = texts_.FirstCode(TextKind::kStandard); !code.empty();
       code = texts_.NextCode(code, TextKind::kStandard)) {
    walked.push_back(code);
  }
  // The walk skips the second record, so each code appears once.
  EXPECT_EQ(walked, (std::vector<std::string>{"01010101", "01010102", "01010103"}));
  // The error about the repeated position is shown exactly once, in German, the UI language in
  // these tests.
  EXPECT_EQ(interaction_.Texts(ScriptedInteraction::Kind::Error).size(), 1u);
  EXPECT_NE(interaction_.Texts(ScriptedInteraction::Kind::Error)[0].find(
                "Fehler in der Datei der Standardtexte. Die Position ist mehrmals vorhanden"),
            std::string::npos);
}

// An archive holding codes twice, as older programs left them: the extra
// records are appended after the first text of their code.
class TextDuplicatesTest : public TextDbTest {
 protected:
  void SetUp() override {
    TextDbTest::SetUp();
    fs::create_directories(folder_.Path() / "d");
    // The texts folder is where backups and the reader-count ini are expected by the tests of this
    // fixture.
    texts_.SetTextsFolder(folder_.Path());
    ASSERT_TRUE(
        texts_.Create(Catalogue("dup"), true, TextKind::kStandard, "4M0SN2SN2SN2SN2", true));
    ASSERT_FALSE(texts_.Open(Catalogue("dup"), TextKind::kStandard).empty());
    // The codes are written out of order, with "erste", "zweite" and "dritte" sharing one code and
    // "vier" and "vier bis" another.
    for (const auto& [code, german] :
         std::vector<std::pair<std::string, std::string>>{{"01.01.01.02", "erste"},
                                                          {"01.01.01.04", "vier"},
                                                          {"01.01.01.01", "eins"},
                                                          {"01.01.01.02", "zweite"},
                                                          {"01.01.01.02", "dritte"},
                                                          {"01.01.01.04", "vier bis"}}) {
      TText text = MakeText(code, german, "i", 1);
      ASSERT_TRUE(texts_.Write(TextKind::kStandard, text));
    }
  }
  // Every file of the texts folder but the backups.
  std::map<std::string, std::string> Files() {
    auto files = SnapshotFiles(folder_.Path());
    // Backup files are left out, so a repair that makes backups still compares equal when nothing
    // else changed.
    std::erase_if(files,
                  [](const auto& file) { return file.first.find("_bck") != std::string::npos; });
    return files;
  }
  std::vector<std::string> Walk() {
    std::vector<std::string> codes;
    for (std::string code = texts_.FirstCode(TextKind::kStandard); !code.empty();
         code = texts_.CodeAfter(code, TextKind::kStandard)) {
      // The German text shows which of the records with that code Read returns.
      codes.push_back(code + ":" + texts_.Read(code, TextKind::kStandard)->fullGerman);
    }
    return codes;
  }
};

// One walk of the index gives each code once, as the read walk does, from
// the code asked for or the next one, and stops when told.
TEST_F(TextDuplicatesTest, ScanEntriesGivesWhatTheReadWalkGives) {
  const auto scan = [this](std::string_view start, int most) {
    std::vector<std::string> codes;
    EXPECT_TRUE(texts_.ScanEntries(TextKind::kStandard, start,
                                   [&](std::string_view code, const TText* text) {
                                     // Returning false once `most` codes are collected asks the
                                     // scan to stop early.
                                     if (static_cast<int>(codes.size()) == most) return false;
                                     codes.push_back(std::string(code) + ":" +
                                                     (text ? text->fullGerman : "?"));
                                     return true;
                                   }));
    return codes;
  };
  EXPECT_EQ(scan("", 99), Walk());
  // A start code that is missing begins at the next one; its first text is given.
  EXPECT_EQ(scan("01.01.01.03", 99), (std::vector<std::string>{"01010104:vier"}));
  EXPECT_EQ(scan("01.01.01.02", 1), (std::vector<std::string>{"01010102:erste"}));
  // A start beyond every stored code gives no entry, yet the scan still reports success.
  EXPECT_TRUE(scan("02", 99).empty());
  EXPECT_TRUE(texts_.WalkError().empty());
  // Scanning a slot that is not open fails.
  EXPECT_FALSE(texts_.ScanEntries(TextKind::kSpecial, "", [](auto, auto) { return true; }));
}

TEST_F(TextDuplicatesTest, AreReportedAndRepairedAfterConsentWithBackupsFirst) {
  const auto before = Files();
  // Duplicates are listed undotted, in code order, each code once.
  EXPECT_EQ(texts_.DuplicateCodes(TextKind::kStandard),
            (std::vector<std::string>{"01010102", "01010104"}));
  // The scripted "no" answer leaves the archive unrepaired.
  interaction_.AddAnswer(false);
  EXPECT_EQ(texts_.CheckDuplicates(TextKind::kStandard), TTextDB::DuplicateCheck::kLeft);
  EXPECT_EQ(Files(), before) << "finding and reporting change nothing";
  const auto questions = interaction_.Texts(ScriptedInteraction::Kind::Question);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("Fehler in der Datei der Standardtexte. Folgende Positionen sind "
                              "mehrmals vorhanden"),
            std::string::npos);
  // The question lists the codes dotted, comma-separated and ending in a full stop.
  EXPECT_NE(questions[0].find("01.01.01.02, 01.01.01.04."), std::string::npos);
  EXPECT_NE(questions[0].find("Sicherheitskopie"), std::string::npos);

  // The UI language is shared state, so it is switched back right after the call to keep later
  // checks and tests in German.
  Languages().uiLanguage = Language::Italian;
  interaction_.AddAnswer(true);
  const auto repaired = texts_.CheckDuplicates(TextKind::kStandard);
  Languages().uiLanguage = Language::German;
  EXPECT_EQ(repaired, TTextDB::DuplicateCheck::kRepaired);
  EXPECT_NE(interaction_.Texts(ScriptedInteraction::Kind::Question)[1].find(
                "Errore nell'archivio dei testi standard. Le seguenti posizioni sono presenti "
                "più volte"),
            std::string::npos);
  // Both backups hold exactly the bytes the files had before the repair.
  EXPECT_EQ(testing::ReadBytes(folder_.Path() / "d" / "dup_bck.dbf"), before.at("d/dup.dbf"));
  EXPECT_EQ(testing::ReadBytes(folder_.Path() / "d" / "dup_bck.dbt"), before.at("d/dup.dbt"));
  EXPECT_TRUE(fs::exists(folder_.Path() / "d" / "dup_bck.ntx"));
  EXPECT_TRUE(texts_.DuplicateCodes(TextKind::kStandard).empty());
  EXPECT_EQ(Walk(), (std::vector<std::string>{"01010101:eins", "01010102:erste", "01010104:vier"}))
      << "the first text of each code is kept";
  // After the repair exactly one information message is shown.
  EXPECT_EQ(interaction_.Texts(ScriptedInteraction::Kind::Information).size(), 1u);
  texts_.Close(TextKind::kStandard);
  // Reopening reads the repaired files from disk, so an empty list proves the repair was stored,
  // not just held in memory.
  ASSERT_FALSE(texts_.Open(Catalogue("dup"), TextKind::kStandard).empty());
  EXPECT_TRUE(texts_.DuplicateCodes(TextKind::kStandard).empty()) << "as stored";
}

TEST_F(TextDuplicatesTest, AnArchiveAnotherProgramUsesIsOnlyReported) {
  // A second engine stands for another program that has the same archive open.
  TMainDB otherEngine;
  TTextDB other(otherEngine, interaction_);
  other.SetTextsFolder(folder_.Path());
  ASSERT_FALSE(other.Open(Catalogue("dup"), TextKind::kStandard).empty());
  const auto before = Files();
  // With another reader present, the check only warns, naming the codes, and asks no question.
  EXPECT_EQ(texts_.CheckDuplicates(TextKind::kStandard), TTextDB::DuplicateCheck::kLeft);
  EXPECT_EQ(interaction_.Texts(ScriptedInteraction::Kind::Question).size(), 0u);
  ASSERT_EQ(interaction_.Texts(ScriptedInteraction::Kind::Warning).size(), 1u);
  EXPECT_NE(interaction_.Texts(ScriptedInteraction::Kind::Warning)[0].find("01.01.01.02"),
            std::string::npos);
  EXPECT_EQ(Files(), before);
}

TEST_F(TextDuplicatesTest, FailureAtAnyStepLeavesEveryFileAsItWas) {
  const auto before = Files();
  // The repair is rerun with a failure at each step until a run gets through without failing.
  ForEachFailingStep([&] { return texts_.RepairDuplicates(TextKind::kStandard); },
                     [&] {
                       EXPECT_EQ(Files(), before);
                       // After a failure the slot stays open and both duplicate codes are still
                       // present.
                       EXPECT_TRUE(texts_.IsOpen(TextKind::kStandard));
                       EXPECT_EQ(texts_.DuplicateCodes(TextKind::kStandard).size(), 2u);
                     });
  EXPECT_TRUE(texts_.DuplicateCodes(TextKind::kStandard).empty());
}

TEST_F(TextDbTest, DuplicatesOfAnOldLayoutStandardArchiveAreMendedInBothTables) {
  fs::create_directories(folder_.Path() / "d");
  fs::create_directories(folder_.Path() / "i");
  ASSERT_TRUE(texts_.Create(Catalogue("alt"), false, TextKind::kStandard, "", false));
  ASSERT_FALSE(texts_.Open(Catalogue("alt"), TextKind::kStandard).empty());
  ASSERT_FALSE(
      texts_.Open(folder_.Path() / "i" / "alt", TextKind::kStandard, TextTable::kItalian).empty());
  // Writes the same code twice, German and Italian together, into the two tables.
  for (const char* german : {"erste", "zweite"}) {
    TText text = MakeText("01.02.03.04", german, std::string(german) + " it", 1);
    ASSERT_TRUE(texts_.Write(TextKind::kStandard, text));
  }
  EXPECT_EQ(texts_.DuplicateCodes(TextKind::kStandard), (std::vector<std::string>{"01020304"}));
  ASSERT_TRUE(texts_.RepairDuplicates(TextKind::kStandard));
  EXPECT_TRUE(texts_.DuplicateCodes(TextKind::kStandard).empty());
  EXPECT_TRUE(fs::exists(folder_.Path() / "d" / "alt_bck.dbf"));
  // Each language table gets its own backup in its own folder.
  EXPECT_TRUE(fs::exists(folder_.Path() / "i" / "alt_bck.dbf"));
  const auto read = texts_.Read("01.02.03.04", TextKind::kStandard);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->fullGerman, "erste");
  // The Italian text kept is the one written with the German text kept.
  EXPECT_EQ(read->fullItalian, "erste it");
}

TEST_F(TextDbTest, IndexIsRebuiltWhenMarkerOrTagFileIsMissingOrDamaged) {
  fs::create_directories(folder_.Path() / "d");
  ASSERT_TRUE(texts_.Create(Catalogue("idx"), true, TextKind::kStandard, "4M0SN2SN2SN2SN2", true));
  ASSERT_FALSE(texts_.Open(Catalogue("idx"), TextKind::kStandard).empty());
  TText text = MakeText("01.01.01.01", "d", "i", 1);
  ASSERT_TRUE(texts_.Write(TextKind::kStandard, text));
  texts_.Close(TextKind::kStandard);
  const fs::path ntx = folder_.Path() / "d" / "idx.ntx";
  // The damages build on each other: each Open must rebuild the index and recreate the marker
  // before the next damage is applied.
  for (const char* damage : {"marker", "missing", "garbage"}) {
    SCOPED_TRACE(damage);
    // Removes the .flt marker file, while the index itself is left in place.
    if (std::string(damage) == "marker") fs::remove(folder_.Path() / "d" / "idx.flt");
    if (std::string(damage) == "missing") fs::remove(ntx);
    // Overwrites the index with bytes that are not an index.
    if (std::string(damage) == "garbage") folder_.Write("d/idx.ntx", "not an index");
    ASSERT_FALSE(texts_.Open(Catalogue("idx"), TextKind::kStandard).empty());
    EXPECT_TRUE(texts_.Exists("01.01.01.01", TextKind::kStandard));
    EXPECT_TRUE(fs::exists(folder_.Path() / "d" / "idx.flt"));
    texts_.Close(TextKind::kStandard);
  }
}

TEST_F(TextDbTest, ReaderCountsAcrossTwoPrograms) {
  fs::create_directories(folder_.Path() / "d");
  ASSERT_TRUE(
      texts_.Create(Catalogue("shared"), true, TextKind::kStandard, "4M0SN2SN2SN2SN2", true));
  TMainDB otherEngine;
  TTextDB other(otherEngine, interaction_);
  texts_.SetTextsFolder(folder_.Path());
  other.SetTextsFolder(folder_.Path());
  ASSERT_FALSE(texts_.Open(Catalogue("shared"), TextKind::kStandard).empty());
  // While it is the only reader, this program may edit.
  EXPECT_TRUE(texts_.MayEdit(TextKind::kStandard));
  ASSERT_FALSE(other.Open(Catalogue("shared"), TextKind::kStandard).empty());
  // The second engine's Open raises the shared count to 2, after which neither may edit.
  EXPECT_EQ(texts_.ReaderCount(TextKind::kStandard), 2);
  EXPECT_FALSE(texts_.MayEdit(TextKind::kStandard));
  EXPECT_FALSE(other.MayEdit(TextKind::kStandard));
  // The project slot is not open and is reported as editable.
  EXPECT_TRUE(texts_.MayEdit(TextKind::kProject));
  other.Close(TextKind::kStandard);
  EXPECT_TRUE(texts_.MayEdit(TextKind::kStandard));
  const ProfileFile ini(folder_.Path() / "valmortxt.ini");
  // The count lives in valmortxt.ini in the texts folder, section "locks", under the key
  // STND_SHARED.
  EXPECT_EQ(ini.ReadString("locks", "STND_SHARED"), "1");
  // A left-over count from a crashed program is taken over.
  ASSERT_TRUE(ReaderCounts(folder_.Path()).Set("STND_SHARED", 3));
  texts_.TakeOver(TextKind::kStandard);
  EXPECT_TRUE(texts_.MayEdit(TextKind::kStandard));
  texts_.Close(TextKind::kStandard);
  // Close is called twice, and the count ends at 0 rather than below it.
  texts_.Close(TextKind::kStandard);
  EXPECT_EQ(ReaderCounts(folder_.Path()).Get("STND_SHARED"), 0);
}

TEST_F(TextDbTest, FixedFoldersKeepNoCountsAndForbidEditing) {
  fs::create_directories(folder_.Path() / "sp");
  const fs::path path = folder_.Path() / "sp" / "fix";
  ASSERT_TRUE(texts_.Create(path, true, TextKind::kSpecial, "4M0SN2SN2SN2SN2", true));
  texts_.SetTextsFolder(folder_.Path());
  // With fixed folders no count is kept and editing is refused.
  texts_.SetFixedFolders(true);
  ASSERT_FALSE(texts_.Open(path, TextKind::kSpecial).empty());
  EXPECT_FALSE(texts_.MayEdit(TextKind::kSpecial));
  EXPECT_FALSE(fs::exists(folder_.Path() / "valmortxt.ini"));
  // Taking over is refused too and only shows an information message.
  texts_.TakeOver(TextKind::kSpecial);
  ASSERT_EQ(interaction_.Texts(ScriptedInteraction::Kind::Information).size(), 1u);
  EXPECT_EQ(interaction_.Texts(ScriptedInteraction::Kind::Information)[0],
            "In dieser Konfiguration kann die Preisliste nicht bearbeitet werden.");
}

TEST(ReaderCounts, ConcurrentChangesLoseNoCount) {
  testing::TempFolder folder;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 25;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // Each thread has its own ReaderCounts object on the same folder, so increments are only kept
    // if changes go through the file without overwriting each other.
    threads.emplace_back([&] {
      ReaderCounts counts(folder.Path());
      for (int n = 0; n < kPerThread; ++n) counts.Change("SP_X", +1);
    });
  }
  for (auto& t : threads) t.join();
  // 4 threads times 25 increments must give 100.
  EXPECT_EQ(ReaderCounts(folder.Path()).Get("SP_X"), kThreads * kPerThread);
  // Change returns the new count: 100 - 1000 is clamped to 0.
  EXPECT_EQ(ReaderCounts(folder.Path()).Change("SP_X", -1000), 0) << "never below 0";
}

class TextCopyToEuroTest : public TextDbTest {
 protected:
  void MakeLireSource() {
    fs::create_directories(folder_.Path() / "src" / "sp");
    const fs::path path = folder_.Path() / "src" / "sp" / "cat_lire";
    ASSERT_TRUE(SetKeyFormat("4  SN3SN2SN2SN2"));
    // The source is created with false as the last argument and is read as the non-euro archive.
    ASSERT_TRUE(texts_.Create(path, true, TextKind::kSpecial, "4  SN3SN2SN2SN2", false));
    ASSERT_FALSE(texts_.Open(path, TextKind::kSpecial).empty());
    for (const char* code : {"1.1.1.1", "200.1.1.1"}) {
      // The price 19362.7 is written to both source texts and is checked after the copy.
      TText text = MakeText(code, "deutsch", "italiano", 19362.7);
      ASSERT_TRUE(texts_.Write(TextKind::kSpecial, text));
    }
    texts_.Close(TextKind::kSpecial);
    fs::create_directories(folder_.Path() / "dst" / "sp");
    // A file already at the target path must come through a failed copy unchanged.
    folder_.Write("dst/sp/cat.dbf", "an older file that must survive a failed copy");
  }
};

TEST_F(TextCopyToEuroTest, CopiesEveryCodeWithEuroPrices) {
  MakeLireSource();
  ASSERT_TRUE(
      texts_.CopyToEuro(folder_.Path() / "src", folder_.Path() / "dst", "cat", TextKind::kSpecial));
  // The copy leaves both special slots closed.
  EXPECT_FALSE(texts_.IsOpen(TextKind::kSpecial));
  EXPECT_FALSE(texts_.IsOpen(TextKind::kSpecialSecond));
  ASSERT_EQ(texts_.Open(folder_.Path() / "dst" / "sp" / "cat", TextKind::kSpecialSecond),
            "N4  SN3SN2SN2SN2");
  EXPECT_TRUE(texts_.EuroOf(TextKind::kSpecialSecond));
  const auto first = texts_.Read("1.1.1.1", TextKind::kSpecialSecond);
  ASSERT_TRUE(first);
  // The source price 19362.7 is expected as 10.0 in the copy.
  EXPECT_DOUBLE_EQ(first->price, 10.0);
  EXPECT_EQ(first->fullItalian, "italiano");
  EXPECT_TRUE(texts_.Exists("200.1.1.1", TextKind::kSpecialSecond));
  for (const auto& file : fs::directory_iterator(folder_.Path() / "dst" / "sp")) {
    // A successful copy leaves no backup file in the target folder.
    EXPECT_EQ(file.path().string().find("bck"), std::string::npos) << file.path();
  }
}

TEST_F(TextCopyToEuroTest, FailureAtAnyStepLeavesEveryFileAsItWas) {
  MakeLireSource();
  // The snapshot takes the whole folder, so both source and target must stay byte-identical after
  // each failure.
  const auto before = SnapshotFiles(folder_.Path());
  ForEachFailingStep(
      [&] {
        return texts_.CopyToEuro(folder_.Path() / "src", folder_.Path() / "dst", "cat",
                                 TextKind::kSpecial);
      },
      [&] {
        EXPECT_EQ(SnapshotFiles(folder_.Path()), before);
        // A failed copy must not leave either slot open.
        EXPECT_FALSE(texts_.IsOpen(TextKind::kSpecial));
        EXPECT_FALSE(texts_.IsOpen(TextKind::kSpecialSecond));
      });
}

}  // namespace
}  // namespace valmor::store
