/*
 * Checks conversion between UTF-8 and the two single-byte tables, ANSI and OEM. Known characters
 * must map to fixed bytes in both directions. Every byte value must survive a trip through UTF-8
 * and back. Malformed or unmappable UTF-8 must become the replacement character. IsAscii is
 * checked at every length up to 20 and every position.
 */
#include "platform/codepage/code_pages.h"

#include <gtest/gtest.h>

namespace valmor::codepage {
namespace {

// Builds all 256 byte values in order, NUL included, so the round trips cover every code unit of a
// single-byte table.
std::string AllHighBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(CodePages, KnownCharactersOfBothTables) {
  struct Case {
    const char* utf8;
    const char* ansi;
    const char* oem;
  };
  const Case cases[] = {
      {"ä", "\xE4", "\x84"}, {"Ö", "\xD6", "\x99"}, {"ß", "\xDF", "\xE1"}, {"è", "\xE8", "\x8A"},
      {"€", "\x80", "?"},    {"£", "\xA3", "\x9C"}, {"ì", "\xEC", "\x8D"}, {"A", "A", "A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    EXPECT_EQ(Utf8ToOem(c.utf8), c.oem) << c.utf8;
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8) << c.utf8;
    // The euro sign has no OEM byte and comes out as '?', which would read back as a plain
    // question mark, so the reverse check is skipped for it.
    if (std::string(c.oem) != "?") {
      EXPECT_EQ(OemToUtf8(c.oem), c.utf8) << c.utf8;
    }
  }
}

TEST(CodePages, EveryByteSurvivesTheRoundTrip) {
  const std::string bytes = AllHighBytes();
  // The ASCII bytes must pass unchanged, and each high byte must map to its own code point, or the
  // way back could not restore it.
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(bytes)), bytes);
  EXPECT_EQ(Utf8ToOem(OemToUtf8(bytes)), bytes);
  EXPECT_TRUE(IsValidUtf8(AnsiToUtf8(bytes)));
  EXPECT_TRUE(IsValidUtf8(OemToUtf8(bytes)));
}

TEST(CodePages, UnmappableAndMalformedInputBecomesTheReplacement) {
  EXPECT_EQ(Utf8ToAnsi("a\xE2\x82"), "a??");          // each byte of a truncated sequence
  EXPECT_EQ(Utf8ToAnsi("\xC0\xAF"), "??");            // overlong form
  // The second argument sets the replacement character, so each of the three rejected bytes
  // becomes '_'.
  EXPECT_EQ(Utf8ToAnsi("\xED\xA0\x80", '_'), "___");  // surrogate
  // A valid character outside the table gives a single replacement, not one per UTF-8 byte as in
  // the malformed cases above.
  EXPECT_EQ(Utf8ToAnsi("中"), "?");
  EXPECT_FALSE(IsValidUtf8("\xFF"));
  EXPECT_TRUE(IsValidUtf8("Größe"));
}

}  // namespace
}  // namespace valmor::codepage

namespace valmor::codepage {
namespace {

// Eight bytes at a time must still find one high byte wherever it stands.
TEST(CodePages, IsAsciiFindsAHighByteAnywhere) {
  EXPECT_TRUE(IsAscii(""));
  // Lengths 1 to 20 cover inputs shorter than one eight-byte step, exact multiples of it, and
  // tails of one to seven bytes after full steps.
  for (size_t length = 1; length <= 20; ++length) {
    const std::string plain(length, 'a');
    EXPECT_TRUE(IsAscii(plain));
    for (size_t at = 0; at < length; ++at) {
      // 0x7F is the highest ASCII byte and must not be flagged, while 0x80 and 0xFF are the two
      // ends of the high range.
      for (int byte : {0x7F, 0x80, 0xC3, 0xFF}) {
        std::string text = plain;
        text[at] = static_cast<char>(byte);
        EXPECT_EQ(IsAscii(text), byte < 0x80) << length << " " << at << " " << byte;
      }
    }
  }
}

}  // namespace
}  // namespace valmor::codepage
