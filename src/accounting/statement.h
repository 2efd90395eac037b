#pragma once
// Progress statement n as figures: its positions (statement_positions.h),
// the totals chain (statement_totals.h) and the three totals that the
// description file keeps for later statements, the register and the
// payment certificates (statement_stored.h). Computing reads only; storing
// is a step of its own (the printout stores, valmor-cli only when asked).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/statement_lists.h"
#include "accounting/statement_positions.h"
#include "accounting/statement_stored.h"
#include "accounting/statement_totals.h"
#include "foundation/bilingual.h"
#include "platform/profile/profile_file.h"
#include "shell/description.h"
#include "store/regie_db.h"

namespace valmor::accounting {

struct StatementOptions {
  int statement = 1;
  bool summing = false;  // books 1 .. n position by position
  bool final = false;    // the final statement: deducts the certificates 1 .. n
  bool showEuro = true;  // currency of the figures shown
  std::string labelFilter;
};

struct StatementSource {
  store::TMsbuDB& books;
  int bookSlot = 0;
  store::TRegieDB* lists = nullptr;  // null: no lists
  int dayworkSlot = store::kDayworkSlot;
  int rentalSlot = store::kRentalSlot;
  const std::vector<store::SafetyEntry>* safety = nullptr;
  std::function<int(std::string_view storageCode)> newPriceNumber;
  // The accounting folder's "beschr.ini": sections "sal" and "anw".
  const ProfileFile& description;
  StatementPercentages percentages;
};

struct StatementResult {
  StatementStatus status = StatementStatus::kOk;
  StatementPositions positions;
  // The listed rows' amounts in the shown currency, in row order.
  std::vector<double> shownAmounts;
  TotalsChain totals;
  // tot n, totreg n and totsic n in the books' currency.
  StoredStatementTotals toStore;
  // The latest of the last entry of book n and the ends of the statement's lists.
  CalendarDate lastDate;
};

// The percentages of the description record ("sicherheit", "vaufab",
// "vaufabregp", "vaufabregm").
StatementPercentages PercentagesOf(const shell::Description& record);

// Nothing is computed when the label filter is invalid or book n is missing
// (status says which).
StatementResult ComputeStatement(StatementSource& source, const StatementOptions& options);

// The message of a status other than kOk.
TextPair StatementStatusMessage(StatementStatus status);

// Stores the result's totals for its statement; the later statements to be
// printed again (see StoreStatementTotals), empty optional when the file
// could not be written.
std::optional<std::vector<int>> StoreStatement(ProfileFile& description, int statement,
                                               const StatementResult& result);

// Names the later statements whose printouts rest on totals that changed.
TextPair StaleStatementsMessage(const std::vector<int>& statements);

}  // namespace valmor::accounting
