/*
 * Converts item texts between UTF-8 and the bytes of the two table layouts. The new layout joins
 * CTESTO and TESTO into one Windows-1252 compound and splits it into units and languages; when
 * writing it builds the compound and cuts it at 200 bytes. The old layout maps OEM bytes with its
 * substitutions and 0x1E line breaks, and its combined archives pack both languages into one text.
 * SplitShortAndLong and TakeShortAndLong then derive short and long texts from a decoded full
 * text.
 */
#include "store/text_bytes.h"

#include <algorithm>

#include "platform/codepage/code_pages.h"

namespace valmor::store {

namespace {

// 0xFF ends the unit part of a new-layout compound and brackets the Italian unit of an old
// combined text.
constexpr char kUnitMark = '\xFF';
constexpr char kFinalBlank = '\xFE';
constexpr char kOldLineBreak = '\x1E';

// Bytes above 0x7F count as text after the unsigned cast, so the markers 0xFE and 0xFF are never
// trimmed.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7F'; }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    // The search goes on after the inserted text, so a replacement that contains `from` is not
    // replaced again.
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

std::string Ansi(std::string_view bytes) { return codepage::AnsiToUtf8(bytes); }

}  // namespace

std::string_view TrimText(std::string_view bytes) {
  while (!bytes.empty() && IsBlankOrControl(bytes.front())) bytes.remove_prefix(1);
  return TrimTextRight(bytes);
}

std::string_view TrimTextRight(std::string_view bytes) {
  // Character fields are mostly padded with many blanks: eight at a time.
  constexpr std::string_view kEightBlanks = "        ";
  while (bytes.size() >= 8 && bytes.substr(bytes.size() - 8) == kEightBlanks)
    bytes.remove_suffix(8);
  while (!bytes.empty() && IsBlankOrControl(bytes.back())) bytes.remove_suffix(1);
  return bytes;
}

void JoinNewLayoutCompound(std::string_view ctesto, std::string_view testo, std::string& compound) {
  compound.assign(TrimText(ctesto));
  // Undoes the 0xFE written by EncodeNewLayoutText, giving back the blank that ended the short
  // part.
  if (!compound.empty() && compound.back() == kFinalBlank) compound.back() = ' ';
  compound.append(testo);
}

NewLayoutParts SplitNewLayoutCompound(std::string_view compound) {
  NewLayoutParts parts;
  std::string_view body = compound;
  // Without 0xFF the compound has no unit part, and both units stay empty.
  if (const size_t mark = body.find(kUnitMark); mark != std::string_view::npos) {
    const std::string_view units = body.substr(0, mark);
    if (const size_t split = units.find("##"); split != std::string_view::npos) {
      parts.unitGerman = units.substr(0, split);
      parts.unitItalian = units.substr(split + 2);
    } else {
      parts.unitGerman = parts.unitItalian = units;
    }
    body.remove_prefix(mark + 1);
  }
  // The languages part at the first "##" standing on a line of its own,
  // else at the first "##". Only the rare "#" is looked for.
  size_t first = std::string_view::npos;
  for (size_t at = body.find("##"); at != std::string_view::npos; at = body.find("##", at + 1)) {
    if (first == std::string_view::npos) first = at;
    // "##" stands on its own line only with an LF right before and right after it; the German part
    // then loses that LF and the Italian part starts after the second one. Example: "Ab\n##\nCd"
    // gives "Ab" and "Cd".
    if (at > 0 && body[at - 1] == '\n' && at + 2 < body.size() && body[at + 2] == '\n') {
      parts.german = body.substr(0, at - 1);
      parts.italian = body.substr(at + 3);
      return parts;
    }
  }
  // Otherwise the first "##" splits the body; a body without "##" is all Italian.
  if (first != std::string_view::npos) {
    parts.german = body.substr(0, first);
    parts.italian = body.substr(first + 2);
  } else {
    parts.italian = body;
  }
  return parts;
}

DecodedText DecodeNewLayoutText(std::string_view ctesto, std::string_view testo) {
  std::string compound;
  JoinNewLayoutCompound(ctesto, testo, compound);
  const NewLayoutParts parts = SplitNewLayoutCompound(compound);
  return {Ansi(parts.unitGerman), Ansi(parts.unitItalian), Ansi(parts.german), Ansi(parts.italian)};
}

void DecodeNewLayoutLanguage(std::string_view ctesto, std::string_view testo, Language language,
                             std::string& unit, std::string& full) {
  std::string compound;
  DecodeNewLayoutLanguageInto(ctesto, testo, language, compound, unit, full);
}

void DecodeNewLayoutLanguageInto(std::string_view ctesto, std::string_view testo, Language language,
                                 std::string& compound, std::string& unit, std::string& full) {
  JoinNewLayoutCompound(ctesto, testo, compound);
  const NewLayoutParts parts = SplitNewLayoutCompound(compound);
  const bool german = language == Language::German;
  codepage::AnsiToUtf8Into(unit, german ? parts.unitGerman : parts.unitItalian);
  codepage::AnsiToUtf8Into(full, german ? parts.german : parts.italian);
}

StoredText EncodeNewLayoutText(const DecodedText& text) {
  const std::string unitGerman = codepage::Utf8ToAnsi(text.unitGerman);
  const std::string unitItalian = codepage::Utf8ToAnsi(text.unitItalian);
  const std::string german = codepage::Utf8ToAnsi(text.fullGerman);
  std::string compound;
  if (!unitGerman.empty() || !unitItalian.empty()) {
    // Equal units are stored once. Example: "m" and "m" give "m" followed by 0xFF, while "m" and
    // "ml" give "m##ml" followed by 0xFF.
    compound = unitGerman == unitItalian ? unitGerman : unitGerman + "##" + unitItalian;
    compound += kUnitMark;
  }
  // An empty German text leaves out "##", which is why a compound without "##" decodes as Italian
  // only.
  if (!german.empty()) compound += german + "##";
  compound += codepage::Utf8ToAnsi(text.fullItalian);

  // The cut moves back over trailing CR and LF, so CTESTO never ends in them; those bytes start
  // the memo instead.
  size_t cut = std::min(compound.size(), kNewLayoutShortTextLength);
  while (cut > 0 && (compound[cut - 1] == '\r' || compound[cut - 1] == '\n')) --cut;
  StoredText stored;
  stored.shortPart = compound.substr(0, cut);
  // A final blank would be lost to trimming on reading, so it is stored as 0xFE.
  if (!stored.shortPart.empty() && stored.shortPart.back() == ' ')
    stored.shortPart.back() = kFinalBlank;
  // Only the bytes past the cut go to TESTO, through PadMemo; a compound that fits whole leaves
  // the memo empty.
  if (compound.size() > cut) stored.memo = PadMemo(compound.substr(cut));
  return stored;
}

std::string OemTextToUtf8(std::string_view stored) {
  // Every substitution below concerns a byte above 0x7F; ASCII text (most
  // measurement texts) is its own UTF-8.
  if (codepage::IsAscii(stored)) {
    return std::string(stored);
  }
  std::string bytes;
  bytes.reserve(stored.size() + 8);
  for (const char c : stored) {
    switch (static_cast<unsigned char>(c)) {
      case 0xF2:
        bytes += ">=";
        break;
      case 0xF3:
        bytes += "<=";
        break;
      case 0xF7:
        bytes += '~';
        break;
      // 0xED becomes 0xA4, which the OEM conversion turns into "ñ" and the final replacement into
      // "ø".
      case 0xED:
        bytes += '\xA4';
        break;
      default:
        bytes += c;
    }
  }
  // 0xA4 is "ñ" in the OEM code page; the tables use it for "ø".
  return ReplaceAll(codepage::OemToUtf8(bytes), "ñ", "ø");
}

void OemTextToUtf8Into(std::string_view stored, std::string& out) {
  if (codepage::IsAscii(stored)) {
    out.assign(stored);
  } else {
    out = OemTextToUtf8(stored);
  }
}

std::string Utf8ToOemText(std::string_view text) {
  // Both "ø" and "Ø" become the "ñ" that the OEM conversion stores as 0xA4, which the loop below
  // turns into 0xED; reading gives "ø" for either, so "Ø" comes back as "ø".
  std::string utf8 = ReplaceAll(std::string(text), "ø", "ñ");
  utf8 = ReplaceAll(std::move(utf8), "Ø", "ñ");
  std::string bytes = codepage::Utf8ToOem(utf8);
  for (char& c : bytes) {
    if (c == '\xA4') c = '\xED';
  }
  return bytes;
}

std::string OldLayoutToUtf8(std::string_view stored) {
  std::string joined;
  joined.reserve(stored.size());
  // Example: "a" 0x1E LF "b" LF "c" reads as "a" CR LF "bc".
  for (const char c : stored) {
    if (c != '\n') {
      joined += c;
    } else if (!joined.empty() && joined.back() == kOldLineBreak) {
      // A line break is 0x1E LF; a lone LF is a soft break and goes.
      joined.back() = '\r';
      joined += '\n';
    }
  }
  return OemTextToUtf8(joined);
}

std::string Utf8ToOldLayout(std::string_view text) {
  // CR LF is written as 0x1E LF before the character conversion; a lone LF is stored unchanged and
  // is dropped on reading.
  return Utf8ToOemText(ReplaceAll(std::string(text), "\r\n", "\x1E\n"));
}

DecodedText DecodeOldCombinedText(std::string_view stored, std::string_view storedUnit) {
  DecodedText text;
  // MISURA supplies both units unless the text carries an Italian unit between two 0xFF.
  const std::string_view unit = TrimText(storedUnit);
  text.unitGerman = OldLayoutToUtf8(unit);
  text.unitItalian = text.unitGerman;
  if (!stored.empty() && stored.front() == kUnitMark) {
    // A leading 0xFF without a second one leaves the text as it is, 0xFF included.
    if (const size_t second = stored.find(kUnitMark, 1); second != std::string_view::npos) {
      text.unitItalian = OldLayoutToUtf8(stored.substr(1, second - 1));
      stored.remove_prefix(second + 1);
    }
  }
  if (const size_t split = stored.find("##"); split != std::string_view::npos) {
    std::string_view german = stored.substr(0, split);
    std::string_view italian = stored.substr(split + 2);
    // Removes the single LF on each side of "##" that EncodeOldCombinedText writes.
    if (!german.empty() && german.back() == '\n') german.remove_suffix(1);
    if (!italian.empty() && italian.front() == '\n') italian.remove_prefix(1);
    text.fullGerman = OldLayoutToUtf8(german);
    text.fullItalian = OldLayoutToUtf8(italian);
  } else {
    text.fullGerman = OldLayoutToUtf8(stored);
  }
  return text;
}

std::string EncodeOldCombinedText(const DecodedText& text) {
  std::string stored;
  // Equal units leave out the Italian one, since on reading MISURA gives it.
  if (text.unitItalian != text.unitGerman) {
    stored += kUnitMark;
    stored += Utf8ToOldLayout(text.unitItalian);
    stored += kUnitMark;
  }
  stored += Utf8ToOldLayout(text.fullGerman);
  // The separator is written even when both texts are empty.
  stored += "\n##\n";
  stored += Utf8ToOldLayout(text.fullItalian);
  return stored;
}

StoredText PlaceOldLayoutText(std::string stored) {
  StoredText placed;
  // Texts of up to 65 bytes stay in CTESTO with an empty memo; longer ones go whole to TESTO and
  // leave CTESTO empty.
  if (stored.size() > kOldLayoutShortTextLength) {
    placed.memo = PadMemo(std::move(stored));
  } else {
    placed.shortPart = std::move(stored);
  }
  return placed;
}

std::string PadMemo(std::string memo) {
  // Example: a 512-byte memo becomes 513 bytes; an empty memo stays empty.
  if (!memo.empty() && memo.size() % 256 == 0) memo += ' ';
  return memo;
}

void TakeShortAndLong(std::string full, bool heading, bool fallbackToShort, std::string& shortText,
                      std::string& longText) {
  // With a heading the long text is only a part of `full`, so there is nothing to take over.
  if (heading) return SplitShortAndLong(full, heading, fallbackToShort, shortText, longText);
  // The short text is copied before `full` is moved into the long text.
  shortText.assign(full, 0, full.find("\r\n"));
  longText = std::move(full);
}

void SplitShortAndLong(const std::string& full, bool heading, bool fallbackToShort,
                       std::string& shortText, std::string& longText) {
  // Assigned, not made anew: a walk that passes the same strings for many
  // entries keeps their storage.
  const size_t lineEnd = full.find("\r\n");
  shortText.assign(full, 0, lineEnd);
  if (!heading) {
    longText.assign(full);
  } else if (lineEnd != std::string::npos) {
    // Example: "Title\r\nBody" gives short "Title" and long "Body"; "Title\r\n" gives an empty
    // long text, which becomes "Title" when fallbackToShort is set.
    longText.assign(full, lineEnd + 2);
    if (longText.empty() && fallbackToShort) longText.assign(shortText);
  } else if (fallbackToShort) {
    longText.assign(full);
  } else {
    longText.clear();
  }
}

}  // namespace valmor::store
