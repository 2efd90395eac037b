#pragma once
// Windows-1252 <-> UTF-8, where bytes of the tables meet the program's text.
#include <string>
#include <string_view>

namespace valmor::codepage {

// Each byte read as Windows-1252; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of
// the same value, so nothing is lost.
std::string Windows1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252; characters the code page lacks and malformed UTF-8
// become "?".
std::string Utf8ToWindows1252(std::string_view utf8);

}  // namespace valmor::codepage
