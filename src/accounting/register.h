#pragma once
// The accounting register of statement n as figures: every measurement-book
// entry of books 1 to n that the label filter admits, in book and entry
// order, with a running number that runs on across the statements, each
// statement's total, and the totals that close the register down to the
// contractor's net credit (register_totals.h). Which sections a document
// prints is the printout's choice; the numbers and totals always count all
// of them.
//
// Amounts follow the one rule of statement_amounts.h: an entry's amount is
// rounded in the books' currency, a statement's total is the sum of those,
// so the register's total of a statement equals the total the statement
// stores ("tot<k>") to the cent.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/register_comparison.h"
#include "accounting/register_scratch.h"
#include "accounting/statement.h"
#include "accounting/statement_totals.h"
#include "foundation/dates.h"
#include "platform/profile/profile_file.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"
#include "store/safety_list.h"

namespace valmor::accounting {

struct RegisterOptions {
  int statement = 1;
  bool paid = false;     // certificate n counts as paid
  bool showEuro = true;  // currency of the totals
  std::string labelFilter;
  // The comparison table after the register: the executed quantities of
  // statements 1 .. n against the estimate of variant `comparisonVariant`
  // (0: the original), without the new prices when `newPricesInVariant`.
  bool comparison = false;
  int comparisonVariant = 0;
  bool newPricesInVariant = false;
};

// The same stores as a progress statement.
using RegisterSource = StatementSource;

struct RegisterRow {
  int number = 0;  // running number, across the statements
  int book = 0;    // = the statement
  int entry = 0;   // entry number in the book
  CalendarDate date;
  std::string code;        // storage form
  int safetyNumber = 0;    // number in the safety-cost list, else 0
  int newPriceNumber = 0;  // "NP n", else 0
  int archiveKind = store::kArchiveNone;
  double quantity = 0;
  double price = 0;   // the books' currency
  double amount = 0;  // EntryAmount, the books' currency
  bool IsSafety() const { return safetyNumber > 0; }
};

struct RegisterSection {
  int statement = 0;
  std::vector<RegisterRow> rows;
  double total = 0;       // S(k), the books' currency
  double safety = 0;      // measured safety costs of the section, the books' currency
  double carried = 0;     // S(k - 1); 0 for the first
  double upTo = 0;        // S(1) + ... + S(k)
  CalendarDate lastDate;  // date of the section's last listed entry
};

struct RegisterResult {
  StatementStatus status = StatementStatus::kOk;
  bool storeEuro = true;
  std::vector<RegisterSection> sections;  // statements 1 .. n
  double measuredSafety = 0;              // V, the books' currency
  TotalsChain totals;                     // shown currency, down to the credit
  double guaranteeRate = 0;               // g, per cent
  // Earlier statements whose stored total differs from their book: the
  // register adds the stored totals, which rest on an older book, so these
  // statements must be printed again (unfiltered registers only).
  std::vector<int> staleStatements;
  // The latest of the last entry of book n and the ends of its lists.
  CalendarDate documentDate;
  CalendarDate lastEntryDate;  // the last entry of book n, filtered or not
  // The comparison table, when the options ask for it (computed apart:
  // ComputeRegister leaves it empty).
  std::optional<RegisterComparison> comparison;
};

// Reads books 1 .. n; an invalid filter or a missing book n gives the
// status and nothing else. The filter is switched off again at the end.
// With `scratch`, the accounting scratch table is made afresh once the
// request is found sound, and every entry listed and every list counted is
// recorded in it (register_scratch.h); a table that cannot be made or
// written gives kScratchTableError and nothing else.
// `progress(book, entry)` (may be empty) is told of every entry read.
RegisterResult ComputeRegister(RegisterSource& source, const RegisterOptions& options,
                               RegisterScratch* scratch = nullptr,
                               const std::function<void(int, int)>& progress = {});

// Names the earlier statements whose stored totals no longer match their books.
TextPair RegisterStaleMessage(const std::vector<int>& statements);

}  // namespace valmor::accounting
