#pragma once
// The byte rules of item texts in the two table layouts of text archives.
// Inside the program texts are UTF-8 with CR LF line breaks.
//
// New layout (Windows-1252): one compound text per record,
//   [unitDE "##" unitIT 0xFF | unit 0xFF] [German "##"] Italian
// (the unit part only when a unit is set, "##" between the units only when
// they differ, the German part only when not empty). Its first 200 bytes go
// to CTESTO (never ending in CR or LF; a final blank stored as 0xFE, since
// CTESTO is read trimmed), the rest to the memo TESTO.
//
// Old layout (OEM code page CP850 with substitutions): line breaks stored as
// 0x1E LF (other LFs are dropped when read); 0xF2, 0xF3, 0xF7 read as ">=",
// "<=", "~"; "ø" and "Ø" are stored as 0xED and read as "ø". Texts of up to
// 65 bytes in CTESTO, longer ones in TESTO. Special positions and project
// texts hold both languages in one text (German LF "##" LF Italian), with
// the Italian unit in front between two 0xFF when it differs from MISURA.
#include <string>
#include <string_view>

#include "foundation/bilingual.h"

namespace valmor::store {

inline constexpr size_t kNewLayoutShortTextLength = 200;
inline constexpr size_t kOldLayoutShortTextLength = 65;

// Removes blanks and control characters at both ends.
std::string_view TrimText(std::string_view bytes);
// Removes them at the right end only (codes keep their leading blanks).
std::string_view TrimTextRight(std::string_view bytes);

struct DecodedText {
  std::string unitGerman;
  std::string unitItalian;
  std::string fullGerman;
  std::string fullItalian;
};

// New layout: from the bytes of CTESTO and TESTO.
DecodedText DecodeNewLayoutText(std::string_view ctesto, std::string_view testo);
// The same for one language only: its unit and full text.
void DecodeNewLayoutLanguage(std::string_view ctesto, std::string_view testo, Language language,
                             std::string& unit, std::string& full);
// DecodeNewLayoutLanguage into strings kept from call to call (a walk over
// many entries), `compound` being room for the joined bytes.
void DecodeNewLayoutLanguageInto(std::string_view ctesto, std::string_view testo,
                                 Language language, std::string& compound, std::string& unit,
                                 std::string& full);

// New layout: the compound of CTESTO and TESTO (CTESTO trimmed, its final
// 0xFE read as a blank, TESTO appended), written into `compound`.
void JoinNewLayoutCompound(std::string_view ctesto, std::string_view testo, std::string& compound);
// The parts of a compound, still in Windows-1252 and pointing into it.
struct NewLayoutParts {
  std::string_view unitGerman;
  std::string_view unitItalian;
  std::string_view german;
  std::string_view italian;
};
NewLayoutParts SplitNewLayoutCompound(std::string_view compound);

struct StoredText {
  std::string shortPart;  // CTESTO bytes
  std::string memo;       // TESTO bytes ("" when none)
};
// New layout: the compound of a text, cut into CTESTO and TESTO.
StoredText EncodeNewLayoutText(const DecodedText& text);

// The character rules of the old layout without its line-break rule, for
// texts whose lines are separated by plain LF (measurement texts).
std::string OemTextToUtf8(std::string_view stored);
// The same into `out`, whose room is reused (text that is all ASCII, as most
// measurement texts are, is copied without a new string).
void OemTextToUtf8Into(std::string_view stored, std::string& out);
std::string Utf8ToOemText(std::string_view text);

// Old layout: a stored text (or unit) to UTF-8 and back.
std::string OldLayoutToUtf8(std::string_view stored);
std::string Utf8ToOldLayout(std::string_view text);

// Old layout, special positions and project texts: the stored text (TESTO,
// or CTESTO trimmed) and MISURA to the two languages and units.
DecodedText DecodeOldCombinedText(std::string_view stored, std::string_view storedUnit);
// The stored text for such an archive (MISURA holds the German unit).
std::string EncodeOldCombinedText(const DecodedText& text);

// Old layout: where a stored text goes (CTESTO up to 65 bytes, else TESTO).
StoredText PlaceOldLayoutText(std::string stored);

// A memo as written: a blank is appended when its length is a non-zero
// multiple of 256, as the tables' other writers do.
std::string PadMemo(std::string memo);

// Short text: up to the first CR LF. Long text: the whole text, or the part
// after the first CR LF when the first line is a heading; with
// `fallbackToShort` an empty remainder gives the short text (new layout).
void SplitShortAndLong(const std::string& full, bool heading, bool fallbackToShort,
                       std::string& shortText, std::string& longText);
// SplitShortAndLong for a caller that does not keep the whole text: a long
// text that is the whole text takes it over instead of copying it.
void TakeShortAndLong(std::string full, bool heading, bool fallbackToShort,
                      std::string& shortText, std::string& longText);

}  // namespace valmor::store
