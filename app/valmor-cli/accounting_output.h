#pragma once
// Cells shared by the accounting commands' tab-separated output.
#include <string>

#include "foundation/dates.h"
#include "foundation/formatting.h"

namespace valmor::cli {

// "dd.mm.yyyy", or "" for no date.
inline std::string DateCell(const CalendarDate& date) { return FormatDate(Language::German, date); }
// An amount in the currency it is stored in (two decimals in euro, whole lire).
inline std::string PriceCell(bool euro, double amount) { return FormatAmount(euro, euro, amount); }
inline std::string CurrencyCell(bool euro) { return euro ? "EUR" : "ITL"; }

}  // namespace valmor::cli
