/*
 * Converts between UTF-8 and the two single-byte code pages through 128-entry tables that give the
 * code point of each byte 0x80..0xFF. Decoding indexes a table directly. Encoding uses a
 * ReverseTable that is built once from the same table, in a function-local static. Both directions
 * copy runs of ASCII unchanged via AsciiRunEnd and convert one non-ASCII character between runs.
 */
#include "platform/codepage/code_pages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace valmor::codepage {

namespace {

// Unicode code points of bytes 0x80..0xFF. Bytes below 0x80 are ASCII in both.
// Windows-1252's unassigned bytes map to the C1 control of the same value.
constexpr std::array<char32_t, 128> kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

constexpr std::array<char32_t, 128> kCp850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Byte of each code point the code page holds (-1 for the others), indexed
// by code point up to the highest one the page holds.
struct ReverseTable {
  // One entry per code point from 0 to the highest the page holds; int16_t fits every byte value
  // as well as -1.
  std::vector<int16_t> bytes;
  // Code points past the end of the vector, kInvalid included, give -1.
  int ByteOf(char32_t cp) const { return cp < bytes.size() ? bytes[cp] : -1; }
};

ReverseTable Reverse(const std::array<char32_t, 128>& table) {
  ReverseTable reverse;
  // Starting at 0x7F keeps all of ASCII inside the vector. For Windows-1252 the highest entry is
  // U+2122, so the vector has 0x2123 entries.
  char32_t highest = 0x7F;
  for (char32_t cp : table) highest = std::max(highest, cp);
  reverse.bytes.assign(highest + 1, -1);
  for (char32_t cp = 0; cp < 0x80; ++cp) reverse.bytes[cp] = static_cast<int16_t>(cp);
  for (std::size_t i = 0; i < table.size(); ++i) {
    // If two bytes mapped to the same code point, the lower byte would win.
    if (reverse.bytes[table[i]] < 0) reverse.bytes[table[i]] = static_cast<int16_t>(0x80 + i);
  }
  return reverse;
}

const ReverseTable& AnsiReverse() {
  static const ReverseTable reverse = Reverse(kWindows1252);
  return reverse;
}

// For example U+20AC gives E2 82 AC: 0x20AC >> 12 is 2, (0x20AC >> 6) & 0x3F is 2, and 0x20AC &
// 0x3F is 0x2C.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `pos` and advances past it. A malformed
// sequence gives kInvalid and consumes one byte.
constexpr char32_t kInvalid = 0xFFFFFFFF;
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  // Callers guarantee pos < s.size().
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    cp = b0 & 0x1F;
    // The minimum per length rejects overlong forms: C0 80 assembles to 0, which is below 0x80 and
    // fails the check further down.
    minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    cp = b0 & 0x0F;
    minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    cp = b0 & 0x07;
    minimum = 0x10000;
  } else {
    ++pos;
    return kInvalid;
  }
  // A sequence cut off by the end of the text is malformed too; only its lead byte is consumed, so
  // scanning resumes at the next byte.
  if (pos + length > s.size()) {
    ++pos;
    return kInvalid;
  }
  for (int i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kInvalid;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Besides overlong forms, code points above U+10FFFF and the UTF-16 surrogates are rejected.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kInvalid;
  }
  pos += length;
  return cp;
}

// The end of the run of ASCII bytes at `pos`, looked at eight bytes at a
// time.
std::size_t AsciiRunEnd(std::string_view text, std::size_t pos) {
  // memcpy avoids unaligned pointer reads. A word with any high bit set stops this loop, and the
  // byte loop after it then finds the exact spot inside that word, or handles a tail shorter than
  // eight bytes.
  for (uint64_t word = 0; pos + sizeof word <= text.size(); pos += sizeof word) {
    std::memcpy(&word, text.data() + pos, sizeof word);
    if ((word & 0x8080808080808080ULL) != 0) break;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

void AssignBytesAsUtf8(std::string& out, std::string_view bytes,
                       const std::array<char32_t, 128>& table) {
  // The output is rebuilt while its storage is kept, which is what lets AnsiToUtf8Into reuse a
  // buffer.
  out.clear();
  // Each byte from 0x80 grows to two or three UTF-8 bytes; the extra eighth is only a capacity
  // guess.
  out.reserve(bytes.size() + bytes.size() / 8);
  // Runs of ASCII bytes are their own UTF-8 and go over in one piece.
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t end = AsciiRunEnd(bytes, i);
    out.append(bytes.data() + i, end - i);
    if (end == bytes.size()) break;
    // Every byte from 0x80 has a table entry, so this lookup cannot fail: byte 0xE9 in
    // Windows-1252 is entry 0x69, U+00E9.
    AppendUtf8(out, table[static_cast<unsigned char>(bytes[end]) - 0x80]);
    i = end + 1;
  }
}

std::string BytesToUtf8(std::string_view bytes, const std::array<char32_t, 128>& table) {
  std::string out;
  AssignBytesAsUtf8(out, bytes, table);
  return out;
}

// Appends to out without clearing it.
void AppendUtf8AsBytes(std::string& out, std::string_view utf8, const ReverseTable& reverse,
                       char replacement) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // Runs of ASCII are their own bytes and go over in one piece.
    const std::size_t end = AsciiRunEnd(utf8, pos);
    out.append(utf8.data() + pos, end - pos);
    if (end == utf8.size()) break;
    pos = end;
    const char32_t cp = DecodeUtf8(utf8, pos);
    // A malformed sequence and a character the page lacks both give one replacement byte, so a
    // malformed run yields one replacement per byte consumed.
    const int byte = cp == kInvalid ? -1 : reverse.ByteOf(cp);
    out += byte < 0 ? replacement : static_cast<char>(byte);
  }
}

std::string Utf8ToBytes(std::string_view utf8, const ReverseTable& reverse, char replacement) {
  std::string out;
  // Each character takes at least one UTF-8 byte and gives at most one byte here, so the input
  // size bounds the output.
  out.reserve(utf8.size());
  AppendUtf8AsBytes(out, utf8, reverse, replacement);
  return out;
}

}  // namespace

std::string AnsiToUtf8(std::string_view bytes) { return BytesToUtf8(bytes, kWindows1252); }

void AnsiToUtf8Into(std::string& out, std::string_view bytes) {
  AssignBytesAsUtf8(out, bytes, kWindows1252);
}

std::string Utf8ToAnsi(std::string_view utf8, char replacement) {
  return Utf8ToBytes(utf8, AnsiReverse(), replacement);
}

void AppendUtf8AsAnsi(std::string& out, std::string_view utf8, char replacement) {
  AppendUtf8AsBytes(out, utf8, AnsiReverse(), replacement);
}

int AnsiByteOf(char32_t cp) { return AnsiReverse().ByteOf(cp); }

std::string OemToUtf8(std::string_view bytes) { return BytesToUtf8(bytes, kCp850); }

std::string Utf8ToOem(std::string_view utf8, char replacement) {
  // A separate reverse table, built on the first call to this function.
  static const ReverseTable reverse = Reverse(kCp850);
  return Utf8ToBytes(utf8, reverse, replacement);
}

bool IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Stops at the first malformed sequence; empty text counts as valid.
    if (DecodeUtf8(text, pos) == kInvalid) return false;
  }
  return true;
}

bool IsAscii(std::string_view bytes) { return AsciiRunEnd(bytes, 0) == bytes.size(); }

}  // namespace valmor::codepage
