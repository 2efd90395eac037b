#pragma once
// Conversions between the program's UTF-8 text and the two single-byte code
// pages of stored files: Windows-1252 ("ANSI": profile files, Rich Text,
// exchange files) and CP850 ("OEM": older table contents). Fixed tables, never
// the system locale.
//
// Every byte of both code pages maps to one Unicode character (Windows-1252's
// five unassigned bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to the C1 controls of
// the same value, as Windows does), so bytes -> UTF-8 -> bytes is lossless.
#include <string>
#include <string_view>

namespace valmor::codepage {

// Windows-1252 bytes to UTF-8.
std::string AnsiToUtf8(std::string_view bytes);
// AnsiToUtf8 into `out`, whose storage is reused.
void AnsiToUtf8Into(std::string& out, std::string_view bytes);
// UTF-8 to Windows-1252. Characters without a Windows-1252 byte, and bytes that
// are not valid UTF-8, become `replacement`.
std::string Utf8ToAnsi(std::string_view utf8, char replacement = '?');
// Utf8ToAnsi appended to `out`, for writers that build one buffer.
void AppendUtf8AsAnsi(std::string& out, std::string_view utf8, char replacement = '?');
// The Windows-1252 byte of the code point `cp`, or -1 when the code page
// does not hold it.
int AnsiByteOf(char32_t cp);

// CP850 bytes to UTF-8.
std::string OemToUtf8(std::string_view bytes);
// UTF-8 to CP850; unmappable characters and invalid UTF-8 become `replacement`.
std::string Utf8ToOem(std::string_view utf8, char replacement = '?');

// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// True when every byte is below 0x80: text that reads the same in every
// code page here and in UTF-8.
bool IsAscii(std::string_view bytes);

}  // namespace valmor::codepage
