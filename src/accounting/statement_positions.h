#pragma once
// The positions of progress statement n, collected from the measurement
// books: book n alone, or books 1 to n summed position by position. Every
// entry that the label filter ("Kürzel") admits counts with its own rounded
// amount (statement_amounts.h). Entries of a safety-cost position count
// under the key "sic " and the position's number in the safety-cost list;
// new prices keep their code and carry their "NP" number.
//
// Rows come in the order of the accounting table's key (key padded to the
// table's 20 characters, byte order), one row per key: with summing the
// rows of one key in several books are merged into it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/dates.h"
#include "store/msbu_db.h"
#include "store/safety_list.h"

namespace valmor::accounting {

inline constexpr int kStatementKeyWidth = 20;  // width of the accounting table's key

struct StatementPosition {
  std::string key;         // code in storage form, or "sic n" for a safety-cost position
  std::string code;        // the position's code, storage form (a safety row's listed code)
  int safetyNumber = 0;    // the number in the safety-cost list, 0 for another position
  int newPriceNumber = 0;  // "NP n" of a new price, else 0
  std::string category;    // first code level (storage form); empty for safety rows
  int archiveKind = store::kArchiveNone;
  // Amounts in the books' currency, each the sum of its entries' rounded
  // amounts. "This": book n; "up to": books 1 to n.
  double quantityThis = 0, quantityUpTo = 0;
  double amountThis = 0, amountUpTo = 0;
  double unitPrice = 0;  // price of the last entry read (books and entries in order)
  // What the statement lists: "up to" with summing, else "this".
  double quantity = 0;
  double amount = 0;
  bool IsSafety() const { return safetyNumber > 0; }
};

struct StatementPositions {
  std::vector<StatementPosition> rows;  // key order
  // Book n alone, in the books' currency: the statement's work total and its
  // safety-cost part (what section "sal" stores as tot n and totsic n).
  double workTotal = 0;
  double safetyTotal = 0;
  CalendarDate lastEntryDate;  // date of the last entry of book n
  bool storeEuro = true;
};

// kScratchTableError: the accounting scratch table could not be made or
// written (the register and its summary).
enum class StatementStatus { kOk, kLabelFilterError, kNoBook, kScratchTableError };

struct PositionsRequest {
  int statement = 1;
  bool summing = false;
  std::string labelFilter;
};

struct PositionsSource {
  store::TMsbuDB& books;
  int slot = 0;
  const std::vector<store::SafetyEntry>* safety = nullptr;  // may be null: none
  // "NP" number of a code, 0 for none (may be empty).
  std::function<int(std::string_view storageCode)> newPriceNumber;
};

// The accounting key of a code: "sic n" when it is listed as a safety cost.
std::string StatementKey(std::string_view code, int safetyNumber);

// Sets the label filter first: an invalid one returns kLabelFilterError
// before anything is read. A statement beyond the last book is kNoBook. The
// filter is switched off again at the end.
StatementStatus CollectStatementPositions(PositionsSource& source, const PositionsRequest& request,
                                          StatementPositions& positions);

}  // namespace valmor::accounting
