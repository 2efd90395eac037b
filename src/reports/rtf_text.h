#pragma once
// Text as it goes into a Rich Text document.
//
// Program markup (control words and the program's own fixed labels) is UTF-8
// inside the program and becomes Windows-1252 bytes when the document is
// written. Text that comes from users or files never goes in as markup: it is
// passed through RtfEscape first, so no stored text can close a group, start
// a control word or otherwise change the document's structure.
#include <string>
#include <string_view>

namespace valmor {

// `text` (UTF-8) as Rich Text content, still UTF-8 but safe to place inside
// markup:
// - "\", "{" and "}" get a preceding backslash;
// - a tab becomes "\tab ", line breaks (CR, LF) become a blank, other control
//   characters are dropped;
// - characters that Windows-1252 holds stay as they are (they become single
//   bytes on writing); every other character becomes a Unicode escape
//   "\uN?" (N the signed 16-bit UTF-16 unit, a surrogate pair above the BMP),
//   "?" being what readers without Unicode support show;
// - bytes that are not valid UTF-8 become "?".
std::string RtfEscape(std::string_view text);

// RtfEscape(text) as the document's Windows-1252 bytes (what RtfBytes makes
// of it), appended to `bytes`.
void AppendRtfText(std::string& bytes, std::string_view text);

// A font name as the font table can hold it: characters that would end the
// entry or the group (";", "{", "}", "\") and control characters are dropped,
// and the rest is escaped like any text.
std::string RtfFontName(std::string_view name);

// The Windows-1252 bytes of a piece of markup (escaped text included).
std::string RtfBytes(std::string_view markup);

}  // namespace valmor
