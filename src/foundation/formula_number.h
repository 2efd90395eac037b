#pragma once
// The numbers of quantity formulas: digits with "," or "." as decimal point,
// without sign or percent sign ("3,10", "12", ",5", "4.").
#include <optional>
#include <string_view>

namespace valmor {

// Longest number text read; longer runs are not numbers anyone writes.
inline constexpr size_t kMaxFormulaNumberChars = 64;

// The value of the number text: digits with at most one decimal point and
// at least one digit. Empty for anything else and for texts longer than
// kMaxFormulaNumberChars. Texts of up to 15 digits are read by integer
// arithmetic (one exact integer divided by an exact power of ten, which
// rounds correctly); longer ones through FormulaNumberValueExact. Both give
// the double nearest to the decimal value.
std::optional<double> FormulaNumberValue(std::string_view text);
// The same read through std::from_chars only.
std::optional<double> FormulaNumberValueExact(std::string_view text);

}  // namespace valmor
