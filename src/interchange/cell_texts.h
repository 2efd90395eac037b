#pragma once
// Shaping texts for workbook cells: cut to a number of characters, line
// ends made plain, and kept within what one cell can hold.
#include <string>
#include <string_view>

namespace valmor::interchange {

// The first `characters` characters (UTF-8 code points, never half of one).
std::string FirstCharacters(std::string_view text, size_t characters);

// `text` without any carriage return (line feeds stay).
std::string WithoutCarriageReturns(std::string_view text);

// `text` with every CR LF replaced by a line feed (lone CRs stay).
std::string CrLfToLf(std::string_view text);

// A cell holds at most 32,767 bytes of text: longer texts are cut there, at
// the start of a character, rather than failing the whole workbook.
inline constexpr size_t kCellTextLimit = 32767;
std::string FitInCell(std::string text);

// `pattern` with each "%d" replaced by `row`; any other "%" stays as it is.
std::string FormulaForRow(std::string_view pattern, int row);

}  // namespace valmor::interchange
