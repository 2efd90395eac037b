#pragma once
// Amounts in words for contract documents, in the compact style of such
// documents: the words of one number are written together without blanks and
// the cents follow as figures after the decimal comma
// (1234,50 -> "eintausendzweihundertvierunddreißig,50",
//            "milleduecentotrentaquattro,50").
#include <string>

namespace valmor {

inline constexpr double kLargestAmountInWords = 999999999999.99;

// withDecimals: the amount rounded to cents, followed by "," and the two
// digits; otherwise rounded to a whole number. Amounts outside
// 0..kLargestAmountInWords (after rounding) and non-numbers give "".
std::string AmountInGermanWords(bool withDecimals, double amount);
std::string AmountInItalianWords(bool withDecimals, double amount);

}  // namespace valmor
