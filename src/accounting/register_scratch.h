#pragma once
// The accounting scratch table ("contab" in the project folder) as the
// register summary uses it to regroup the entries by position (and the
// register can record its entries in it): created afresh for each printing,
// one row per measurement-book entry (its running number) and per daywork or
// rental list entry (-j for daywork list j, -j - 100 for rental list j), read
// back in key, statement and row order, closed at the end. The file stays in
// the folder as the scratch table of the last printing.
//
// Amounts are never taken from the table: a row gives quantity, price, key,
// statement and number, and the amount follows the one rule of
// statement_amounts.h from them.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/dates.h"
#include "store/contab_db.h"
#include "store/regie_db.h"
#include "store/safety_list.h"

namespace valmor::accounting {

inline constexpr int kRentalRowOffset = 100;  // rental list j has the row number -j - 100

// What a row number stands for.
enum class ScratchRowKind { kEntry, kDaywork, kRental };
ScratchRowKind RowKindOf(int rowNumber);
// The running number of an entry, or the list number of a list row.
int RowNumberShown(int rowNumber);
// The row number of the entries of list `list` (daywork, or rental when `rental`).
inline int ListRowNumber(int list, bool rental) { return -list - (rental ? kRentalRowOffset : 0); }

// The numbers of the project's safety-cost positions by code, and the key
// a code has in the table: "sic n" for a safety-cost position, else the code.
class SafetyKeys {
 public:
  explicit SafetyKeys(const std::vector<store::SafetyEntry>* safety);
  int NumberOf(std::string_view code) const;  // 0 for another position
  std::string KeyOf(std::string_view code) const;

 private:
  std::unordered_map<std::string, int> numbers_;
};

// The table of one printing: where it goes and the project's currency flag,
// which its rows carry.
struct RegisterScratch {
  store::TContabDB& table;
  std::filesystem::path folder;  // the project folder
  bool projectEuro = true;
};

// Creates the table afresh and opens it; false when it cannot be made.
bool StartScratch(RegisterScratch& scratch);

// One row; false when it could not be written.
bool RecordScratchRow(RegisterScratch& scratch, int rowNumber, const std::string& key,
                      int statement, double quantity, double price, const CalendarDate& date);

// Every entry of one list, under the list's row number, with its own price
// (the list table's currency); false when a row could not be written.
bool RecordListEntries(RegisterScratch& scratch, const std::vector<store::TRegie>& entries,
                       const SafetyKeys& keys, int statement, int list, bool rental);

}  // namespace valmor::accounting
