/*
 * Declares the entry point of `print new-prices` and the usage text that RunNewPricesPrint passes
 * with each usage error.
 */
#pragma once
// valmor-cli print new-prices: the new-prices minute filled from the
// program's "neupreis.rtf".
#include <string>
#include <vector>

namespace valmor::cli {

// Shown with each usage error; the defaults it names (the range of all new prices, today's date,
// contract 1) are the ones the parser applies.
inline constexpr const char* kNewPricesUsage =
    "print new-prices PROJECTDIR [--output FILE.rtf] [--from N] [--to N] [--number N]\n"
    "      [--date DD.MM.YYYY] [--increase AMOUNT] [--contract C]\n"
    "      the minute of new prices (\"neupreis.rtf\" of the program-files folder, else the\n"
    "      one shipped with the program) with the new prices numbered N (from the first\n"
    "      to the last by default), the protocol number, date (today by default) and the\n"
    "      amount of the cost increase, and supplementary contract C (1 by default); a\n"
    "      range whose end lies before its start is refused; faults of the template go to\n"
    "      standard error with their line (exit status 1)";

// `args` without the word "new-prices".
int RunNewPricesPrint(const std::vector<std::string>& args);

}  // namespace valmor::cli
