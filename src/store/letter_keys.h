#pragma once
// Small helpers shared by the accounting stores: the letters that stand for
// book, statement and list numbers, and the fixed-width key parts built from
// stored texts.
#include <string>
#include <string_view>

namespace valmor::store {

// Number n as the letter with code 65 + n ("A" = 0, "B" = 1, ...).
inline char NumberLetter(int n) { return static_cast<char>(65 + n); }
inline int LetterNumber(char letter) { return static_cast<unsigned char>(letter) - 65; }

// `text` cut or blank-padded to `width` characters (a key part).
std::string PadKey(std::string_view text, int width);
// Without trailing blanks and NULs. Codes keep their leading blanks: the
// storage form aligns digits to the right.
std::string_view TrimRight(std::string_view text);
// Without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

}  // namespace valmor::store
