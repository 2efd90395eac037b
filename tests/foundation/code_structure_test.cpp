/*
 * Checks the parsing of code structure descriptors and the conversions a CodeStructure makes
 * between the entered, storage, display, key and print forms of hierarchical codes. It uses five
 * named structures plus a few variants without zero padding. The round-trip, sort-order and
 * shortcut tests compare the conversions with each other rather than with spelled-out values; the
 * shortcut test uses a second instance built with Shortcut::kOff as the reference. The last test
 * works through the active, process-wide structure and clears it before and after.
 */
#include "foundation/code_structure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/active_code_structure.h"
#include "foundation/key_format.h"

namespace valmor {
namespace {

constexpr std::string_view kBz = "4M0SN2SN2SN2SN2";
constexpr std::string_view kTn = "5  SA1sN2sN2sN4sN3";
constexpr std::string_view kToscana = "4  SN3SN2SN2SN2";
constexpr std::string_view kOeNorm = "3M0SN2sN2sN2";
constexpr std::string_view kFfss = "5  SA2sA2sA1sN3sA1";

// On a parse failure this records a failed expectation and falls back to a default KeyFormat, so
// the calling test keeps running.
CodeStructure Structure(std::string_view descriptor) {
  auto format = ParseKeyFormat(descriptor);
  EXPECT_TRUE(format) << descriptor;
  return CodeStructure(format.value_or(KeyFormat{}));
}

TEST(KeyFormat, ParsesTheFiveStructures) {
  struct Case {
    std::string_view descriptor;
    int levels;
    bool suffix, zeroFill;
    int storageLength;
  };
  // Storage length is the sum of the level widths, plus one for a suffix slot: kBz gives 2+2+2+2+1
  // = 9, kTn 1+2+2+4+3 = 12 and kOeNorm 2+2+2+1 = 7.
  const Case cases[] = {
      {kBz, 4, true, true, 9},     {kTn, 5, false, false, 12},  {kToscana, 4, false, false, 9},
      {kOeNorm, 3, true, true, 7}, {kFfss, 5, false, false, 9},
  };
  for (const auto& c : cases) {
    const auto f = ParseKeyFormat(c.descriptor);
    ASSERT_TRUE(f) << c.descriptor;
    EXPECT_EQ(f->levelCount, c.levels) << c.descriptor;
    EXPECT_EQ(f->suffix, c.suffix) << c.descriptor;
    EXPECT_EQ(f->zeroFill, c.zeroFill) << c.descriptor;
    EXPECT_EQ(f->StorageLength(), c.storageLength) << c.descriptor;
    for (int k = f->levelCount; k < kMaxCodeLevels; ++k) EXPECT_EQ(f->levels[k].width, 0);
  }
  // In kTn the first level, written SA1, is non-numeric and always printed; the fourth, written
  // sN4, is numeric with width 4 and not always printed.
  const auto tn = ParseKeyFormat(kTn);
  EXPECT_FALSE(tn->levels[0].numeric);
  EXPECT_TRUE(tn->levels[0].alwaysPrinted);
  EXPECT_TRUE(tn->levels[3].numeric);
  EXPECT_FALSE(tn->levels[3].alwaysPrinted);
  EXPECT_EQ(tn->levels[3].width, 4);
}

TEST(KeyFormat, RefusesMalformedDescriptors) {
  // Refused here are an empty descriptor, one without levels, descriptors of one or of six levels,
  // a count that does not match the levels written, a non-digit count or width, and a level of
  // width 0.
  for (std::string_view bad : {"", "4M", "1M0SN2", "6M0SN2SN2SN2SN2SN2SN2", "4M0SN2SN2SN2",
                               "XM0SN2SN2", "2M0SN0SN2", "3M0SNXSN2SN2", "5  SN9SN9SN9SN9SN9"}) {
    EXPECT_FALSE(ParseKeyFormat(bad)) << bad;
  }
  // Characters outside the grammar, as damaged files and fuzzing supply them.
  using namespace std::string_view_literals;
  for (std::string_view bad :
       {"2\xFF#s(2sN2"sv, "4#0SN2SN2SN2SN2"sv, "4M(SN2SN2SN2SN2"sv, "4M0(N2SN2SN2SN2"sv,
        "4M0S#2SN2SN2SN2"sv, "4M0SN2SN2SN2SN2x"sv, "4M0SN2SN2SN2SN2\0"sv, "4m0SN2SN2SN2SN2"sv,
        "4M0SN2SN2SN2S\0\x32"sv, "4M0sA4sA9sN3sA2"sv}) {
    EXPECT_FALSE(ParseKeyFormat(bad)) << bad;
    EXPECT_FALSE(SetKeyFormat(bad)) << bad;
  }
  EXPECT_TRUE(ParseKeyFormat("4M0SN2SN2SN2SN2  ")) << "blanks of a table column";
  EXPECT_TRUE(ParseKeyFormat("2  sN3sA2"));
}

// Every code that counts as valid keeps its storage form through its display
// form, also in structures of optional levels only and for codes holding
// control characters, which count as invalid.
TEST(CodeStructure, ValidCodesRoundTripStorageDisplayStorage) {
  using namespace std::string_view_literals;
  // The last three descriptors have only optional levels or lack zero padding. Each code below is
  // tried in every structure, and only the codes that structure accepts are round-tripped.
  for (std::string_view descriptor :
       {kBz, kTn, kToscana, kOeNorm, kFfss, "2  sN2sN2"sv, "2 0sN3sA2"sv, "3M sN2sN2sN2"sv}) {
    const CodeStructure structure = Structure(descriptor);
    for (std::string_view code : {"\0"sv, ""sv, " "sv, "0"sv, "1\t2"sv, "01.02\x7F"sv, "A.1\0"sv,
                                  "\x01"sv, "1.2.3.4"sv, "A.1.2.3.4"sv, "01.02.03a"sv, "AB.CD"sv}) {
      if (!structure.IsValidCode(code)) continue;
      const std::string storage = structure.CodeToStorage(code);
      EXPECT_EQ(structure.CodeToStorage(structure.CodeToDisplay(code)), storage)
          << descriptor << " [" << code << "]";
      // Starting again from the storage form checks that storage is itself accepted as an entry
      // form and gives back the same storage.
      EXPECT_EQ(structure.CodeToStorage(structure.CodeToDisplay(storage)), storage)
          << descriptor << " [" << code << "]";
    }
    // Whatever the structure, an empty code, a lone NUL and a code holding a tab are invalid.
    EXPECT_FALSE(structure.IsValidCode("\0"sv)) << descriptor;
    EXPECT_FALSE(structure.IsValidCode("")) << descriptor;
    EXPECT_FALSE(structure.IsValidCode("1\t2")) << descriptor;
  }
}

// One row of the form table: a typed entry, the storage and display forms it must give, and
// whether it names a heading rather than a position.
struct FormCase {
  std::string_view descriptor;
  std::string_view entry;
  std::string_view storage;
  std::string_view display;
  bool heading;
};

TEST(CodeStructure, EntryStorageAndDisplayForms) {
  // In kBz a short entry is padded with zero levels and a blank suffix slot, so 01.02 gives
  // 01020000 and a blank; extra levels are dropped. kToscana right-aligns each level in blanks,
  // giving ' 12 3 4 5'. kTn stores an empty level as blanks but displays it as 0.
  const FormCase cases[] = {
      {kBz, "1.2.3.4", "01020304 ", "01.02.03.04", false},
      {kBz, "01.02.03.04", "01020304 ", "01.02.03.04", false},
      {kBz, "01020304", "01020304 ", "01.02.03.04", false},
      {kBz, "01020304 ", "01020304 ", "01.02.03.04", false},
      {kBz, "01.02.03.04a", "01020304a", "01.02.03.04a", false},
      {kBz, "01020304a", "01020304a", "01.02.03.04a", false},
      {kBz, "01.02.03.04.05", "01020304 ", "01.02.03.04", false},
      {kBz, "01000000 ", "01000000 ", "01.00.00.00", true},
      {kBz, "01.02", "01020000 ", "01.02.00.00", true},
      {kOeNorm, "010000 ", "010000 ", "01", true},
      {kOeNorm, "010203a", "010203a", "01.02.03a", false},
      {kOeNorm, "01.00.05", "010005 ", "01.00.05", false},
      {kTn, "A.1.2.3.4", "A 1 2   3  4", "A.1.2.3.4", false},
      {kTn, "A 1 2   3  4", "A 1 2   3  4", "A.1.2.3.4", false},
      {kTn, "A.1", "A 1         ", "A.1", true},
      {kTn, "A 1         ", "A 1         ", "A.1", true},
      {kTn, "A.1..3", "A 1     3   ", "A.1.0.3", true},
      {kTn, "A.01.0.3", "A01 0   3   ", "A.1.0.3", true},
      {kToscana, "1.0.0.0", "  1 0 0 0", "1.0.0.0", true},
      {kToscana, "001.02", "00102    ", "1.2.0.0", true},
      {kToscana, "  1      ", "  1      ", "1.0.0.0", true},
      {kToscana, "12.3.4.5", " 12 3 4 5", "12.3.4.5", false},
      {kFfss, "AB.CD.E.12.F", "ABCDE 12F", "AB.CD.E.12.F", false},
      {kFfss, "AB", "AB       ", "AB", true},
      {kFfss, "AB.CD.E.12", "ABCDE 12 ", "AB.CD.E.12", true},
      // A suffix structure without zero padding keeps the number before the
      // suffix letter at full width, so that the display form is valid.
      {"4M SN2SN2SN2SN2", "01.0.03.04a", "01 00304a", "1.0.3.04a", false},
      {"4M SN2SN2SN2SN2", "1.2.3.4", " 1 2 3 4 ", "1.2.3.4", false},
  };
  for (const auto& c : cases) {
    const CodeStructure s = Structure(c.descriptor);
    EXPECT_EQ(s.CodeToStorage(c.entry), c.storage) << c.descriptor << " " << c.entry;
    EXPECT_EQ(s.CodeToDisplay(c.entry), c.display) << c.descriptor << " " << c.entry;
    EXPECT_EQ(s.IsHeadingCode(c.entry), c.heading) << c.descriptor << " " << c.entry;
    // Every form is an entry form again and leads to the same code; levels
    // keep the digits they were entered with, so only the display form is
    // the same whatever leading zeros were typed.
    EXPECT_EQ(s.CodeToDisplay(s.CodeToStorage(c.display)), c.display) << c.descriptor;
    EXPECT_EQ(s.CodeToDisplay(c.storage), c.display) << c.descriptor << " " << c.storage;
  }
}

TEST(CodeStructure, SplitsIntoTrimmedPieces) {
  const CodeStructure bz = Structure(kBz);
  // Blanks around pieces are trimmed, the suffix letter stays on the last level, and levels not
  // given come back empty, so each result here has four entries.
  EXPECT_EQ(bz.SplitCode(" 01 . 2.03.04a"), (std::vector<std::string>{"01", "2", "03", "04a"}));
  EXPECT_EQ(bz.SplitCode("01020304a"), (std::vector<std::string>{"01", "02", "03", "04a"}));
  EXPECT_EQ(bz.SplitCode("01."), (std::vector<std::string>{"01", "", "", ""}));
  EXPECT_EQ(bz.SplitCode("0102"), (std::vector<std::string>{"01", "02", "", ""}));
}

TEST(CodeStructure, KeyFormPadsStorageToTheColumn) {
  const CodeStructure bz = Structure(kBz);
  // The key is the storage form padded with blanks to the requested width; at width 9, kBz's
  // storage length, nothing is added.
  EXPECT_EQ(bz.CodeToKey("1.2.3.4", 20), "01020304" + std::string(12, ' '));
  EXPECT_EQ(bz.CodeToKey("1.2.3.4", 9), "01020304 ");
  EXPECT_EQ(bz.CodeToKey("01.02.03.04a", 20), "01020304a" + std::string(11, ' '));
}

TEST(CodeStructure, Validation) {
  struct Case {
    std::string_view descriptor, code;
    bool valid;
  };
  const Case cases[] = {
      {kBz, "01.02.03.04", true},
      {kBz, "1.2.3.4", true},
      {kBz, "01.02.03.04a", true},
      {kBz, "01020304a", true},
      {kBz, "01.02.03.00", true},
      {kBz, "01.02.03.4a", false},
      {kBz, "01.02.03.004", false},
      {kBz, "01.02.03", false},
      {kBz, "", false},
      {kBz, "01.02.03.004a", false},
      {kBz, "01.02.03.04ab", false},
      {kBz, "01.0x.03.04", false},
      {kBz, "01.-2.03.04", false},
      {kOeNorm, "01", true},
      {kOeNorm, "01.02.03a", true},
      {kOeNorm, "01.02.3a", false},
      {kTn, "A.1", true},
      {kTn, "A", true},
      {kTn, "AB.1", false},
      {kTn, "A.123", false},
      {kTn, "A.1.2.1234.123", true},
      {kTn, "A.1.2.3.4a", false},
      // Without zero padding a code is typed as it is displayed: no empty
      // level before a deeper one, no leading zeros (but "0" and the full
      // width number before a suffix letter).
      {kTn, "A..2", false},
      {kTn, "A.0.2", true},
      {kTn, "A.01", false},
      {kTn, "A.1.0", false},
      {kTn, "A.1.0.3", true},
      {kTn, "A0", false},
      {kToscana, "001.02.3.4", false},
      {kToscana, "1.0.0.0", true},
      {"4M SN2SN2SN2SN2", "01.0.03.04a", false},
      {"4M SN2SN2SN2SN2", "1.0.3.04a", true},
      {kOeNorm, "01..03", true},
      {kTn, "A..X", false},
      {kToscana, "1.2.3.4", true},
      {kToscana, "1.2.3", false},
      {kFfss, "AB.CD.E.12.F", true},
      {kFfss, "ABC.D", false},
      {kFfss, "AB.CD.EF", false},
      {kFfss, "AB.CD.E.1234", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Structure(c.descriptor).IsValidCode(c.code), c.valid)
        << c.descriptor << " " << c.code;
  }
  // An empty optional first level does not let the rest pass unchecked.
  const std::string garbage(
      "\0\0"
      "01 SAN2\xFF\xFF",
      12);
  EXPECT_FALSE(Structure("4M0sN2SN2SN2SN2").IsValidCode(garbage));
}

TEST(CodeStructure, SuffixLetters) {
  const CodeStructure bz = Structure(kBz);
  // CodeWithoutSuffix returns an empty string when the code has no suffix letter. Otherwise it
  // returns the code in the requested form, with the suffix slot left blank in storage.
  EXPECT_EQ(bz.CodeWithoutSuffix("01.02.03.04a", CodeForm::kDisplay), "01.02.03.04");
  EXPECT_EQ(bz.CodeWithoutSuffix("01.02.03.04a", CodeForm::kStorage), "01020304 ");
  EXPECT_EQ(bz.CodeWithoutSuffix("01.02.03.04", CodeForm::kDisplay), "");
  // FirstSuffixCode gives the storage form with an upper-case A in the suffix slot. It gives an
  // empty string when the code already has a suffix letter or the structure has no suffix slot.
  EXPECT_EQ(bz.FirstSuffixCode("01.02.03.04"), "01020304A");
  EXPECT_EQ(bz.FirstSuffixCode("01.02.03.04a"), "");
  const CodeStructure tn = Structure(kTn);
  EXPECT_EQ(tn.CodeWithoutSuffix("A.1.2.3.4", CodeForm::kDisplay), "");
  EXPECT_EQ(tn.FirstSuffixCode("A.1.2.3.4"), "");
  // A suffix structure without zero padding keeps its blank-led levels.
  const CodeStructure blankSuffix = Structure("3M SN2SN2SN2");
  EXPECT_EQ(blankSuffix.FirstSuffixCode("1.2.3"), " 1 2 3A");
  EXPECT_EQ(blankSuffix.FirstSuffixCode("1.2"), " 1 2  A");
}

TEST(CodeStructure, DepthTruncationAndPrefixes) {
  const CodeStructure bz = Structure(kBz);
  // DeepestLevel is the zero-based index of the last nonzero level, and 0 also for an all-zero
  // code.
  EXPECT_EQ(bz.DeepestLevel("00.00.00.00"), 0);
  EXPECT_EQ(bz.DeepestLevel("01.02.00.00"), 1);
  EXPECT_EQ(bz.DeepestLevel("01.02.03.04a"), 3);
  // ZeroFill(n) gives zeros for the storage of the levels after the first n: three two-digit
  // levels give six zeros, and after four levels none remain.
  EXPECT_EQ(bz.ZeroFill(1), "000000");
  EXPECT_EQ(bz.ZeroFill(4), "");
  EXPECT_EQ(bz.StoragePrefix("01.02.03.04", 2), "0102");
  EXPECT_EQ(bz.DisplayPrefix("01.02.03.04", 2), "01.02");
  // Display widths count the separators: four levels are 8 digits plus 3 dots = 11, two levels 4 +
  // 1 = 5.
  EXPECT_EQ(bz.LevelsWidth(4, true), 11);
  EXPECT_EQ(bz.LevelsWidth(4, false), 8);
  EXPECT_EQ(bz.LevelsWidth(2, true), 5);
  // Truncation keeps the first n levels, zeroes the rest and drops the suffix letter; the storage
  // form keeps its blank suffix slot.
  EXPECT_EQ(bz.TruncateCode("01.02.03.04a", 2, CodeForm::kDisplay), "01.02.00.00");
  EXPECT_EQ(bz.TruncateCode("01.02.03.04a", 3, CodeForm::kStorage), "01020300 ");
  const CodeStructure tn = Structure(kTn);
  EXPECT_EQ(tn.DeepestLevel("A.1"), 1);
  EXPECT_EQ(tn.DisplayPrefix("A.1.2.3.4", 3), "A.1.2");
  EXPECT_EQ(tn.StoragePrefix("A.1.2.3.4", 3), "A 1 2");
}

// Structures without zero padding: the display form has no fixed width, so
// prefixes are built level by level, never cut at a character count.
TEST(CodeStructure, PrintFormLeavesTrailingZeroLevelsOut) {
  struct Case {
    std::string_view descriptor, code, full, shortened;
  };
  // kOeNorm's 01.00.00 prints as 01 even in full, whereas kToscana's 1 prints in full as 1.0.0.0.
  // The shortened form drops trailing zero levels but keeps the first, so an all-zero kBz code
  // prints as 00.
  const Case cases[] = {
      {kBz, "01.02.00.00", "01.02.00.00", "01.02"},
      {kBz, "01.02.03.04a", "01.02.03.04a", "01.02.03.04a"},
      {kBz, "00.00.00.00", "00.00.00.00", "00"},
      {kOeNorm, "01.00.00", "01", "01"},
      {kToscana, "1.2.0.0", "1.2.0.0", "1.2"},
      {kToscana, "1", "1.0.0.0", "1"},
      {kToscana, "12.10", "12.10.0.0", "12.10"},
      {kTn, "A.1.2", "A.1.2", "A.1.2"},
      {kFfss, "AB.CD", "AB.CD", "AB.CD"},
  };
  for (const auto& c : cases) {
    const CodeStructure s = Structure(c.descriptor);
    EXPECT_EQ(s.CodeToPrint(c.code, false), c.full) << c.descriptor << " " << c.code;
    EXPECT_EQ(s.CodeToPrint(c.code, true), c.shortened) << c.descriptor << " " << c.code;
  }
  // Without zero padding the prefix ends after the second level's own digits, not at a fixed
  // character count.
  EXPECT_EQ(Structure(kToscana).DisplayPrefix("1.2.3.4", 2), "1.2");
}

TEST(CodeStructure, HeadingStorageIsPrefixFollowedByZeroFill) {
  struct Case {
    std::string_view descriptor, heading;
    int depth;
  };
  const Case cases[] = {
      {kBz, "01.02", 2},    {kOeNorm, "01", 1}, {kTn, "A.1", 2},
      {kToscana, "1.2", 2}, {kToscana, "7", 1}, {kFfss, "AB.CD.E", 3},
  };
  for (const auto& c : cases) {
    const CodeStructure s = Structure(c.descriptor);
    const std::string storage = s.CodeToStorage(c.heading);
    // A heading's storage must equal its first depth levels followed by the zero fill for the
    // rest, compared over the first totalWidth characters of the storage.
    EXPECT_EQ(s.StoragePrefix(c.heading, c.depth) + s.ZeroFill(c.depth),
              storage.substr(0, s.format().totalWidth))
        << c.descriptor << " " << c.heading;
  }
}

TEST(CodeStructure, StorageSortsInCodeOrderAfterTheStartKey) {
  struct Case {
    std::string_view descriptor;
    std::vector<std::string_view> ascending;
  };
  // Each list is in ascending code order. kToscana right-aligns each level in blanks, so under
  // plain byte comparison 2 sorts before 10.1 and 10.1 before 100.
  const Case cases[] = {
      {kBz,
       {"00.00.00.00", "01", "01.02.03.04", "01.02.03.04a", "01.02.03.04b", "01.02.03.05", "01.10",
        "02"}},
      {kToscana, {"1", "1.2", "1.2.3.4", "1.10", "2", "10.1", "100"}},
      {kTn, {"A", "A.1", "A.1.2", "A.1.10", "A.2", "B"}},
      {kFfss, {"AA", "AA.B", "AA.BB.C.1", "AA.BB.C.20", "AB"}},
  };
  for (const auto& c : cases) {
    const CodeStructure s = Structure(c.descriptor);
    // The first key compared is that of the all-zero code, so no listed code may sort before this
    // start key.
    std::string previous = s.CodeToKey(s.ZeroFill(0), 20);
    for (auto code : c.ascending) {
      const std::string key = s.CodeToKey(code, 20);
      EXPECT_LE(previous, key) << c.descriptor << " " << code;
      previous = key;
    }
  }
}

// Codes of full-width digits take a shortcut; it must give what the general
// conversion gives for every code, also for the near misses (a blank, a "."
// or a letter inside the digits, a code one character short or long, control
// characters in the suffix slot), in every structure, and the ...Into
// variants must not keep anything of what `out` held before.
TEST(CodeStructure, ShortcutConvertsLikeTheGeneralPath) {
  const std::string_view descriptors[] = {kBz,        kTn, kToscana, kOeNorm, kFfss, "3M SN2sN2sN2",
                                          "2 0sN3sA2"};
  std::vector<std::string> codes = {"01020304",  "01020304 ",  "01020304a",    "01020304Z",
                                    "010203045", "01020304.",  "0102030",      "010203040",
                                    "0102030\t", "01020304\t", "01000000 ",    "00000000 ",
                                    "00000000a", "0102 304 ",  "01020a04",     "0102.304",
                                    "123456789", "1234567890", "123456789012", "12345678901",
                                    "000000000", "0000000",    "000000 ",      "0000001",
                                    "",          "1"};
  // The fixed seed keeps the 20000 generated codes the same on every run, so a failure can be
  // reproduced.
  std::mt19937 random(7);
  // Digits are repeated so that even draws from the whole set mostly give digits. Every third code
  // draws from all of it and the others from its first ten characters, the digits 0 to 9.
  const std::string_view characters = "0123456789012345678901234567890123456789 .aZ\t";
  for (int i = 0; i < 20000; ++i) {
    // Mostly digits, at and around the widths of the structures.
    std::string code;
    // Lengths run from 6 to 13, spanning the storage lengths 7, 9 and 12 of the structures tested.
    const int length = 6 + static_cast<int>(random() % 8);
    const size_t choices = i % 3 == 0 ? characters.size() : 10;
    for (int k = 0; k < length; ++k) code += characters[random() % choices];
    // Every fifth code gets a suffix letter, a blank, a digit, a control character or a dot in its
    // last place.
    if (i % 5 == 0) code.back() = "a Z5\x01."[random() % 6];
    codes.push_back(code);
  }
  for (std::string_view descriptor : descriptors) {
    const auto format = ParseKeyFormat(descriptor);
    ASSERT_TRUE(format) << descriptor;
    const CodeStructure shortcut(*format);
    // Shortcut::kOff forces the general conversion, which is the reference for every result of the
    // default instance.
    const CodeStructure general(*format, CodeStructure::Shortcut::kOff);
    // The buffer starts with unrelated text and is reused across all calls, so any leftover from
    // an earlier content would show up as a mismatch.
    std::string out = "what the buffer held before";
    for (const auto& code : codes) {
      const auto where = [&] { return std::string(descriptor) + " [" + code + "]"; };
      ASSERT_EQ(shortcut.CodeToStorage(code), general.CodeToStorage(code)) << where();
      ASSERT_EQ(shortcut.CodeToDisplay(code), general.CodeToDisplay(code)) << where();
      ASSERT_EQ(shortcut.CodeToKey(code, 12), general.CodeToKey(code, 12)) << where();
      ASSERT_EQ(shortcut.FirstSuffixCode(code), general.FirstSuffixCode(code)) << where();
      shortcut.CodeToStorageInto(out, code);
      ASSERT_EQ(out, general.CodeToStorage(code)) << where();
      shortcut.CodeToDisplayInto(out, code);
      ASSERT_EQ(out, general.CodeToDisplay(code)) << where();
      for (const CodeForm form : {CodeForm::kStorage, CodeForm::kDisplay}) {
        ASSERT_EQ(shortcut.CodeWithoutSuffix(code, form), general.CodeWithoutSuffix(code, form))
            << where();
        shortcut.CodeWithoutSuffixInto(out, code, form);
        ASSERT_EQ(out, general.CodeWithoutSuffix(code, form)) << where();
        // Depths from -1 to one past kMaxCodeLevels include values outside the level range, which
        // both paths must treat the same way.
        for (int n = -1; n <= kMaxCodeLevels + 1; ++n) {
          ASSERT_EQ(shortcut.TruncateCode(code, n, form), general.TruncateCode(code, n, form))
              << where() << " " << n;
          shortcut.TruncateCodeInto(out, code, n, form);
          ASSERT_EQ(out, general.TruncateCode(code, n, form)) << where() << " " << n;
        }
      }
      for (int n = -1; n <= kMaxCodeLevels + 1; ++n) {
        ASSERT_EQ(shortcut.StoragePrefix(code, n), general.StoragePrefix(code, n)) << where();
        shortcut.StoragePrefixInto(out, code, n);
        ASSERT_EQ(out, general.StoragePrefix(code, n)) << where();
      }
    }
  }
}

// The shortcut's own results, spelled out for the default structure.
TEST(CodeStructure, FullWidthDigitCodesOfTheDefaultStructure) {
  const CodeStructure bz = Structure(kBz);
  std::string out;
  bz.CodeToStorageInto(out, "01020304");
  EXPECT_EQ(out, "01020304 ");
  bz.CodeToDisplayInto(out, "01020304a");
  EXPECT_EQ(out, "01.02.03.04a");
  bz.TruncateCodeInto(out, "01020304a", 2, CodeForm::kStorage);
  EXPECT_EQ(out, "01020000 ");
  bz.TruncateCodeInto(out, "01020304a", 3, CodeForm::kDisplay);
  EXPECT_EQ(out, "01.02.03.00");
  bz.StoragePrefixInto(out, "01020304 ", 3);
  EXPECT_EQ(out, "010203");
  bz.CodeWithoutSuffixInto(out, "01020304a", CodeForm::kStorage);
  EXPECT_EQ(out, "01020304 ");
  bz.CodeWithoutSuffixInto(out, "01020304 ", CodeForm::kStorage);
  EXPECT_EQ(out, "");
  const CodeStructure oeNorm = Structure(kOeNorm);
  // kOeNorm leaves trailing zero levels out of the display but keeps a zero level that has a
  // nonzero level after it.
  EXPECT_EQ(oeNorm.CodeToDisplay("010000 "), "01");
  EXPECT_EQ(oeNorm.CodeToDisplay("010002 "), "01.00.02");
}

TEST(CodeStructure, WithoutStructureCodesPassThrough) {
  // A default-constructed structure has no format: codes pass through unchanged, none is valid and
  // splitting gives nothing.
  const CodeStructure none;
  EXPECT_EQ(none.CodeToStorage("01.02"), "01.02");
  EXPECT_EQ(none.CodeToDisplay("0102"), "0102");
  EXPECT_FALSE(none.IsValidCode("01.02"));
  EXPECT_TRUE(none.SplitCode("01.02").empty());
}

TEST(ActiveCodeStructure, SetKeyFormatReplacesTheWholeStructure) {
  // The active structure is shared by the whole process, so the test starts from a cleared one and
  // clears it again at the end.
  ClearKeyFormat();
  EXPECT_EQ(GetKeyFormat(), "");
  EXPECT_EQ(CodeToStorage("1.2.3.4"), "1.2.3.4");
  ASSERT_TRUE(SetKeyFormat(kTn));
  EXPECT_EQ(CodeToStorage("A.1.2.3.4"), "A 1 2   3  4");
  ASSERT_TRUE(SetKeyFormat(kOeNorm));
  EXPECT_EQ(GetKeyFormat(), kOeNorm);
  EXPECT_EQ(LevelCount(), 3);
  EXPECT_EQ(CodeToStorage("1.2.3.4.5"), "010203 ");
  EXPECT_EQ(CodeToKey("1.2.3", 9), "010203   ");
  // A refused descriptor leaves the previous structure in place.
  EXPECT_FALSE(SetKeyFormat("9"));
  EXPECT_EQ(GetKeyFormat(), kOeNorm);

  ASSERT_TRUE(SetKeyFormat(kBz));
  SetSuppressTrailingZeros(true);
  EXPECT_EQ(CodeToPrint("01.02.00.00"), "01.02");
  SetSuppressTrailingZeros(false);
  EXPECT_EQ(CodeToPrint("01.02.00.00"), "01.02.00.00");
  EXPECT_TRUE(IsValidCode("01.02.03.04a"));
  EXPECT_TRUE(IsHeadingCode("01.02"));
  ClearKeyFormat();
}

}  // namespace
}  // namespace valmor
