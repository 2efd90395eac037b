#pragma once
// The summary of the accounting register as figures: the entries of books
// 1 to n (no label filter) and, when asked, of the daywork and rental lists
// of statements 1 to n, regrouped by position through the accounting
// scratch table, in the order of its key (key, statement, number). For each position: its
// entries with their register numbers and, for every statement 1 .. n, a
// line with the position's cumulative quantity and amount.
//
// Amounts follow the one rule of statement_amounts.h: a statement line's
// amount is the sum of the entries' rounded amounts up to it, never the
// summed quantity times one price, so that it agrees with the register and
// the statement to the cent.
#include <string>
#include <vector>

#include "accounting/register_scratch.h"
#include "accounting/statement.h"
#include "foundation/dates.h"

namespace valmor::accounting {

enum class SummaryLineKind { kEntry, kDaywork, kRental, kStatement };

struct SummaryLine {
  SummaryLineKind kind = SummaryLineKind::kEntry;
  int statement = 0;
  int number = 0;       // register number of an entry; list number of a list entry
  CalendarDate date;    // the entry's, or the statement's last entry's
  double quantity = 0;  // an entry's own; the sum so far on a statement line
  double amount = 0;    // the books' currency, likewise
};

struct SummaryPosition {
  std::string key;   // code in storage form, or "sic n"
  std::string code;  // the position's code (a safety row's listed code)
  int safetyNumber = 0;
  int newPriceNumber = 0;
  int archiveKind = 0;
  double price = 0;  // of its first entry
  std::vector<SummaryLine> lines;
  bool IsSafety() const { return safetyNumber > 0; }
};

struct SummaryResult {
  StatementStatus status = StatementStatus::kOk;
  bool storeEuro = true;
  std::vector<SummaryPosition> positions;  // key order
  CalendarDate lastDate;                   // the last entry of book n
};

struct SummaryOptions {
  int statement = 1;
  bool withLists = false;  // daywork and rental entries too
};

// Records the rows in the scratch table made afresh and reads them back in
// its order; a statement beyond the last book gives kNoBook, a table that
// cannot be made or written kScratchTableError, and nothing else.
SummaryResult ComputeRegisterSummary(StatementSource& source, const SummaryOptions& options,
                                     RegisterScratch& scratch);

}  // namespace valmor::accounting
