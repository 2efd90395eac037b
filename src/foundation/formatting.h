#pragma once
// Amounts, quantities and percentages as the program shows and reads them:
// decimal comma, "." as thousands separator, rounding half away from zero
// after the bias of Round0/Round2, never "-0,00". One formatter for the whole
// program; neither printf nor the locale is involved.
//
// Amounts are stored in lire (whole numbers) or euro (two decimals) with a
// flag saying which; conversion happens only for output, at the fixed rate.
#include <string>
#include <string_view>

#include "foundation/rounding.h"

namespace valmor {

inline constexpr double kLirePerEuro = 1936.27;

// Process-wide display currency: true shows and prints amounts in euro.
struct DisplayState {
  bool showEuro = false;
};
DisplayState& Display();

// x with `decimals` decimals (0..15), "," as decimal and "." as thousands
// separator: FormatNumber(1234.5, 2) is "1.234,50", FormatNumber(1234567, 0)
// is "1.234.567". Ties round away from zero on the decimal value as written
// (2.675 gives "2,68"); a result that rounds to zero carries no sign.
// Values below 10^12 with up to four decimals take a shortcut through
// integer arithmetic that gives the same text; values close to a tie and all
// others take the general path, FormatNumberExact.
std::string FormatNumber(double x, int decimals);
// FormatNumber's shortcut alone, for writers placing many numbers: the text
// in `buffer`, or an empty view when the number needs FormatNumber.
inline constexpr std::size_t kNumberBufferSize = 32;
std::string_view FormatNumberInBuffer(double x, int decimals, char (&buffer)[kNumberBufferSize]);
// FormatNumber without the shortcut: rounds the shortest decimal text of x.
std::string FormatNumberExact(double x, int decimals);

// The amount in the shown currency, rounded: euro to two decimals, lire whole.
double ToCurrency(bool amountIsEuro, bool showEuro, double x);
// ToCurrency with Display().showEuro.
double ToShownCurrency(bool amountIsEuro, double x);

// ToCurrency as text with two decimals (euro) or none (lire).
std::string FormatAmount(bool amountIsEuro, bool showEuro, double x);
std::string FormatShownAmount(bool amountIsEuro, double x);
// FormatAmount; in lire followed by ",-" ("1.234.567,-").
std::string FormatAmountDash(bool amountIsEuro, bool showEuro, double x);

// Raises x to the next multiple of 10^zeros above it (in euro counting the two
// decimals as digits): an exact multiple still rises by a full step. zeros <= 0
// returns x unchanged.
double RoundUpToZeros(int zeros, bool amountIsEuro, double x);

// x with `decimals` decimals, "," as decimal separator and no thousands
// separators: FormatPlainNumber(1234.5, 2) is "1234,50". For texts other
// programs read back (exchange files, calculation lines).
std::string FormatPlainNumber(double x, int decimals);

// Whether `text` is a number ParseAmount reads as written: blanks around it,
// an optional sign, digits with "." thousands separators and one "," for the
// decimals, an optional exponent. Empty text is not.
bool IsReadableAmount(std::string_view text);

// Quantities and percentages with `decimals` decimals (default 2), rounded
// like amounts; the caller adds a unit or "%" sign.
std::string FormatQuantity(double x, int decimals = 2);
std::string FormatPercent(double x, int decimals = 2);

// The number a user typed: blanks trimmed, every "." (thousands separator)
// dropped, "," as decimal separator, an optional sign and exponent. Empty or
// unreadable text gives 0.
double ParseAmount(std::string_view text);

// The integer the characters of the trimmed text denote read as digits from
// the right (weights 1, 10, 100, ...; each character counts its code minus
// the code of "0", unchecked). Used for fixed digit fields of codes.
long long DigitsToInt(std::string_view text);

}  // namespace valmor
