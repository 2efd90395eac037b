/*
 * Checks the conversions between stored text bytes and decoded bilingual texts. In the new layout,
 * units, German and Italian are packed into a short column and a memo. The old layout has its own
 * byte substitutions and line breaks. A last test covers the split of a text into heading and
 * remainder. Most cases encode, compare the exact stored bytes, then decode again and require the
 * original fields back.
 */
#include "store/text_bytes.h"

#include <gtest/gtest.h>

namespace valmor::store {
namespace {

// Each case gives the decoded fields in the order unitGerman, unitItalian, fullGerman,
// fullItalian, plus the exact short part and memo the encoder must produce.
TEST(NewLayoutText, CutsTheCompoundWhereTheShortColumnEnds) {
  struct Case {
    const char* name;
    DecodedText text;
    std::string shortPart;
    std::string memo;
  };
  // 199 'x' plus a blank is 200 characters with the blank last; the expected short part replaces
  // that blank with a 0xFE byte, and the round trip below requires the blank to come back on
  // decoding.
  const std::string blank199 = std::string(199, 'x') + " ";
  // 198 'x' puts CR at character 199 and LF at 200, so the expected cut moves before the CR and
  // the whole CR LF pair goes to the memo.
  const std::string crlfAt200 = std::string(198, 'x') + "\r\nrest";
  // Case 3 puts one shared unit before the 0xFF byte; case 4 joins differing units with "##"
  // first; case 5 has no German, so the text alone is Italian.
  const Case cases[] = {
      {"exactly 200 ending in a blank", {"", "", "", blank199}, std::string(199, 'x') + "\xFE", ""},
      {"LF of CR LF is character 200", {"", "", "", crlfAt200}, std::string(198, 'x'), "\r\nrest"},
      {"units equal", {"m", "m", "Wand", "muro"}, "m\xFFWand##muro", ""},
      {"units differ", {"Stk", "pz", "", "pezzo"}, "Stk##pz\xFFpezzo", ""},
      {"empty German is stored without ##", {"", "", "", "solo"}, "solo", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored pair is decoded again, so every case also checks that all four fields survive the
    // round trip.
    const StoredText stored = EncodeNewLayoutText(c.text);
    EXPECT_EQ(stored.shortPart, c.shortPart);
    EXPECT_EQ(stored.memo, c.memo);
    const DecodedText back = DecodeNewLayoutText(stored.shortPart, stored.memo);
    EXPECT_EQ(back.fullGerman, c.text.fullGerman);
    EXPECT_EQ(back.fullItalian, c.text.fullItalian);
    EXPECT_EQ(back.unitGerman, c.text.unitGerman);
    EXPECT_EQ(back.unitItalian, c.text.unitItalian);
  }
}

TEST(NewLayoutText, LanguageSeparators) {
  // "##" followed by a line feed keeps the feed; LF "##" LF drops both.
  EXPECT_EQ(DecodeNewLayoutText("Deutsch##\nitaliano", "").fullItalian, "\nitaliano");
  const DecodedText both = DecodeNewLayoutText("Deutsch\n##\nitaliano", "");
  EXPECT_EQ(both.fullGerman, "Deutsch");
  EXPECT_EQ(both.fullItalian, "italiano");
  // Windows-1252 bytes become UTF-8.
  EXPECT_EQ(DecodeNewLayoutText("Gr\xFC\xDF"
                                "e##citt\xE0",
                                "")
                .fullGerman,
            "Grüße");
  // A separator on a line of its own wins over an earlier bare "##", even
  // when it follows in the memo; "\n###\n" is not one.
  struct Case {
    // ctesto is passed as the short part and testo as the memo, matching the order
    // DecodeNewLayoutText takes them in.
    const char* ctesto;
    const char* testo;
    const char* german;
    const char* italian;
  };
  // In the third case the separator "\n##\n" is split across short part and memo, so the decoder
  // must join them before looking. In the last case a text without any "##" is all Italian.
  const Case cases[] = {
      {"a##b", "c\n##\nd", "a##bc", "d"},
      {"a\n###\nb##c", "", "a\n", "#\nb##c"},
      {"a\n#", "#\nb", "a", "b"},
      {"##\nb", "", "", "\nb"},
      {"\n##\n", "", "", ""},
      {"ab", "", "", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ctesto) + "|" + c.testo);
    const DecodedText text = DecodeNewLayoutText(c.ctesto, c.testo);
    EXPECT_EQ(text.fullGerman, c.german);
    EXPECT_EQ(text.fullItalian, c.italian);
  }
  // Encoding goes the other way, from UTF-8 to single Windows-1252 bytes; with empty units no 0xFF
  // byte is written.
  EXPECT_EQ(EncodeNewLayoutText({"", "", "Grüße", "città"}).shortPart,
            "Gr\xFC\xDF"
            "e##citt\xE0");
}

TEST(NewLayoutText, LongMemoIsPaddedAtMultiplesOf256) {
  // 456 characters: the first 200 'a' fill the short column and the 256 'b' go to the memo.
  const std::string italian = std::string(200, 'a') + std::string(256, 'b');
  // The memo holds exactly 256 characters, so one blank is expected after them, as the test name
  // says for lengths at multiples of 256.
  EXPECT_EQ(EncodeNewLayoutText({"", "", "", italian}).memo, std::string(256, 'b') + " ");
}

TEST(OldLayoutText, SubstitutionsAndLineBreaks) {
  // A 0x1E byte followed by LF becomes CR LF, while a bare LF is dropped, so "b\nc" turns into
  // "bc".
  EXPECT_EQ(OldLayoutToUtf8("a\x1E\nb\nc"), "a\r\nbc");
  // The literals are split so that a hex escape cannot absorb the digit after it: "\xF21" would be
  // read as one escape.
  EXPECT_EQ(OldLayoutToUtf8("\xF2"
                            "1 \xF3"
                            "2 \xF7"
                            "3"),
            ">=1 <=2 ~3");
  EXPECT_EQ(OldLayoutToUtf8("\xED"
                            "10"),
            "ø10");
  EXPECT_EQ(OldLayoutToUtf8("\x84\x94\x81\xE1"), "äöüß");
  // "Ø" is stored as the same 0xED byte that decodes to "ø" above, so this mapping does not
  // round-trip for the capital letter.
  EXPECT_EQ(Utf8ToOldLayout("Ø 10\r\nx"), "\xED 10\x1E\nx");
  EXPECT_EQ(Utf8ToOldLayout("äöü"), "\x84\x94\x81");
}

TEST(OldLayoutText, CombinedTextsWithUnits) {
  const DecodedText text{"m", "ml", "Zeile 1\r\nZeile 2", "riga"};
  const std::string stored = EncodeOldCombinedText(text);
  // The German unit is not in the stored text; the Italian unit sits between two 0xFF bytes, CR LF
  // becomes 0x1E LF, and LF "##" LF divides the languages.
  EXPECT_EQ(stored, "\xFFml\xFFZeile 1\x1E\nZeile 2\n##\nriga");
  // The German unit comes from a separate, blank-padded column and is expected back without the
  // padding.
  const DecodedText back = DecodeOldCombinedText(stored, "m         ");
  EXPECT_EQ(back.unitGerman, "m");
  EXPECT_EQ(back.unitItalian, "ml");
  EXPECT_EQ(back.fullGerman, "Zeile 1\r\nZeile 2");
  EXPECT_EQ(back.fullItalian, "riga");
  // Without "##" everything is German; without 0xFF units are equal.
  const DecodedText plain = DecodeOldCombinedText("nur deutsch", "kg");
  EXPECT_EQ(plain.fullGerman, "nur deutsch");
  EXPECT_EQ(plain.fullItalian, "");
  EXPECT_EQ(plain.unitItalian, "kg");
  // An unterminated unit mark is text.
  EXPECT_EQ(DecodeOldCombinedText("\xFFohne", "").unitItalian, "");
}

// The same two output strings are reused on every call, so each expectation also shows that the
// call overwrites what the previous one left.
TEST(ShortAndLongText, HeadingRulesOfBothLayouts) {
  std::string shortText, longText;
  SplitShortAndLong("Titel\r\nText", true, true, shortText, longText);
  EXPECT_EQ(shortText, "Titel");
  EXPECT_EQ(longText, "Text");
  // With both flags true, a single line is both the heading and the long text.
  SplitShortAndLong("Titel", true, true, shortText, longText);
  EXPECT_EQ(longText, "Titel");
  SplitShortAndLong("Titel", true, false, shortText, longText);
  EXPECT_EQ(longText, "");
  // A trailing CR LF with nothing after it counts as a single line.
  SplitShortAndLong("Titel\r\n", true, true, shortText, longText);
  EXPECT_EQ(longText, "Titel");
  // With the first flag false the long text keeps the whole text, heading included.
  SplitShortAndLong("a\r\nb", false, false, shortText, longText);
  EXPECT_EQ(shortText, "a");
  EXPECT_EQ(longText, "a\r\nb");
}

}  // namespace
}  // namespace valmor::store
