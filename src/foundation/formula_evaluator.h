#pragma once
// The expression language of measurement lines ("=" and "?" lines without
// their first character):
//   numbers     optional sign, digits with "," or "." as decimal point; a
//               trailing "%" divides by 100 (16% is 0.16);
//   references  "[" code "]" or "[" entry number "]" (quantity_resolver.h);
//   operators   "+" "-" (lowest), "*" "/", "^" power and "!" root (a ! b is
//               the b-th root of a; highest), each level left to right, so
//               2^3^2 is 64;
//   "(" ")", and blanks between tokens.
// A "-" opening the expression right before "(" negates the whole
// parenthesis; elsewhere a sign belongs to its number (-2^2 is 4).
// Allowed characters: blank ! % ( ) * + , - . / 0-9 A-Z [ ] ^.
//
// Evaluation never allocates for expressions without references, never
// reads past the text and never loops.
#include <string_view>

namespace valmor {

class QuantityResolver;

inline constexpr int kFormulaOk = -1;    // success; value is set
inline constexpr int kFormulaError = 0;  // error without a position

struct FormulaResult {
  // kFormulaOk, kFormulaError, or the 1-based position of the offending
  // character (the length + 1 when the expression ends too early).
  int status = kFormulaError;
  double value = 0;  // rounded to two decimals
  bool ok() const { return status == kFormulaOk; }
};

// ownCode: the code of the position the expression belongs to (any entry
// form), or in a measurement book the number of its entry; may be empty. It
// keeps a text from referring to itself, directly or round a chain. resolver: null
// when references are not allowed. Division by zero, a power or root without
// a real value, and references that fail, that point back to a position
// being evaluated or chain deeper than kMaxReferenceDepth give kFormulaError.
FormulaResult EvaluateFormula(std::string_view expression, std::string_view ownCode,
                              QuantityResolver* resolver);

// The same evaluation without the shortcut EvaluateFormula takes for lines of
// plain numbers, operators, parentheses and blanks. It reads every form and
// is the reference the shortcut is checked against.
FormulaResult EvaluateFormulaGeneral(std::string_view expression, std::string_view ownCode,
                                     QuantityResolver* resolver);

inline constexpr int kMaxReferenceDepth = 32;

}  // namespace valmor
