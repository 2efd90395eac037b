#include "reports/rtf_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/codepage/code_pages.h"

namespace valmor {
namespace {

// Decodes one UTF-8 character at `pos`; returns its code point and advances
// `pos`, or returns -1 (and skips one byte) for a malformed sequence.
long DecodeOne(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int length = 0;
  long cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++pos;
    return -1;
  }
  if (pos + length > text.size()) {
    ++pos;
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return -1;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  static constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return -1;
  }
  pos += length;
  return cp;
}

void AppendUnicodeEscape(long cp, std::string& out) {
  auto unit = [&out](long u) {
    // Rich Text writes the UTF-16 unit as a signed 16-bit number.
    const long value = u > 0x7FFF ? u - 0x10000 : u;
    out += "\\u";
    out += std::to_string(value);
    out += '?';
  };
  if (cp > 0xFFFF) {
    const long v = cp - 0x10000;
    unit(0xD800 + (v >> 10));
    unit(0xDC00 + (v & 0x3FF));
  } else {
    unit(cp);
  }
}

// The bytes that stand for themselves in Rich Text: printable ASCII but
// "\", "{" and "}".
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c <= 0x7E; ++c) plain[c] = c != '\\' && c != '{' && c != '}';
  return plain;
}();

// True when all eight bytes of `word` are plain (kPlain): checked together,
// as most of a text is.
bool EightPlain(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  // Some byte of `v` is zero (exact, as a test for any).
  const auto hasZero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
  if ((word & kHighs) != 0) return false;
  if (((word - kOnes * 0x20) & ~word & kHighs) != 0) return false;  // a byte below 0x20
  return !hasZero(word ^ (kOnes * '\\')) && !hasZero(word ^ (kOnes * '{')) &&
         !hasZero(word ^ (kOnes * '}')) && !hasZero(word ^ (kOnes * 0x7F));
}

// RtfEscape appended to `out`; with `ansi` the characters Windows-1252
// holds go in as their bytes (the document's form), else as UTF-8.
template <bool ansi>
void AppendEscaped(std::string_view text, std::string& out) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Runs of printable ASCII without "\", "{" and "}" go over in one piece.
    std::size_t end = pos;
    for (std::uint64_t word = 0; end + sizeof word <= text.size(); end += sizeof word) {
      std::memcpy(&word, text.data() + end, sizeof word);
      if (!EightPlain(word)) break;
    }
    while (end < text.size() && kPlain[static_cast<unsigned char>(text[end])]) ++end;
    out.append(text.data() + pos, end - pos);
    if (end == text.size()) break;
    pos = end;
    const std::size_t start = pos;
    const long cp = DecodeOne(text, pos);
    if (cp < 0) {
      out += '?';
    } else if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\t') {
      out += "\\tab ";
    } else if (cp == '\r' || cp == '\n') {
      out += ' ';
    } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
      // other control characters carry no text
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (const int byte = cp <= 0xFF ? static_cast<int>(cp)
                                           : codepage::AnsiByteOf(static_cast<char32_t>(cp));
               byte >= 0) {
      // Windows-1252 holds U+00A0 to U+00FF as bytes of the same value.
      if (ansi) {
        out += static_cast<char>(byte);
      } else {
        out.append(text.substr(start, pos - start));
      }
    } else {
      AppendUnicodeEscape(cp, out);
    }
  }
}

}  // namespace

std::string RtfEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  AppendEscaped<false>(text, out);
  return out;
}

void AppendRtfText(std::string& bytes, std::string_view text) { AppendEscaped<true>(text, bytes); }

std::string RtfFontName(std::string_view name) {
  std::string kept;
  for (char c : name) {
    if (c == ';' || c == '{' || c == '}' || c == '\\') continue;
    if (static_cast<unsigned char>(c) < 0x20) continue;
    kept += c;
  }
  return RtfEscape(kept);
}

std::string RtfBytes(std::string_view markup) { return codepage::Utf8ToAnsi(markup); }

}  // namespace valmor
