#pragma once
// The comparison table that may close the accounting register: for every
// position of a variant (in code order, under the label filter) its
// estimated quantity E against the quantity X executed up to statement n,
// measured in the books and listed in the daywork and rental lists, with
// the difference of quantities and of amounts; then, unless the variant
// already holds them, every new price with E = 0.
//
// Amounts follow statement_amounts.h: each entry's amount rounded in its
// store's currency, summed per position, converted once to the print
// currency. Differences are taken from the figures shown, so that every row
// adds up as printed.
#include <optional>
#include <string>
#include <vector>

#include "accounting/statement_positions.h"
#include "foundation/dates.h"
#include "store/safety_list.h"

namespace valmor::store {
class TMassenDB;
class TNewPrices;
class TRegieDB;
}  // namespace valmor::store

namespace valmor::accounting {

struct RegisterResult;
struct RegisterOptions;

struct RegisterComparisonRow {
  int number = 0;          // running number from 1
  std::string code;        // storage form, without trailing blanks
  int safetyNumber = 0;    // "SIC n" of a safety-cost position, else 0
  int newPriceNumber = 0;  // "NP n" of a new price listed after the variant, else 0
  double estimated = 0;    // E, two decimals
  double executed = 0;     // X, two decimals
  // |X - E|; under "positive" when X >= E, else under "negative".
  double difference = 0;
  bool positive = true;
  // Print currency, rounded in it.
  double estimatedAmount = 0;   // E x the variant's price
  double executedAmount = 0;    // the entries' amounts
  double amountDifference = 0;  // executed - estimated (positive), else estimated - executed
  // X / E x 100 when both are above 0.
  std::optional<double> percent;
  bool IsSafety() const { return safetyNumber > 0; }
};

struct RegisterComparison {
  // kLabelFilterError: the filter is invalid for the positions and the table
  // ends before its first row.
  StatementStatus status = StatementStatus::kOk;
  int variant = 0;
  int statement = 0;
  bool showEuro = true;
  CalendarDate date;  // the last entry of book n
  std::vector<RegisterComparisonRow> rows;
  // Why the walk along the variant ended before its last position, else empty.
  std::string walkError;
};

struct ComparisonSource {
  store::TMassenDB& massen;          // slot 0: the variants
  store::TRegieDB* lists = nullptr;  // null: no lists
  int dayworkSlot = 0;
  int rentalSlot = 1;
  const std::vector<store::SafetyEntry>* safety = nullptr;  // may be null
  store::TNewPrices* newPrices = nullptr;                   // may be null: none
};

// The comparison for a computed register (status kOk): the executed
// quantities are those of the register's entries (books 1 .. n under its
// filter) plus the entries of the lists of statements 1 .. n that its totals
// count. The positions' label filter is set from options.labelFilter and
// switched off again at the end.
RegisterComparison CompareRegisterWithVariant(const RegisterResult& result,
                                              const RegisterOptions& options,
                                              ComparisonSource& source);

}  // namespace valmor::accounting
