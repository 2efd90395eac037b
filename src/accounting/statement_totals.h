#pragma once
// The totals and deductions that close a progress statement, as data: one
// line per total, with its German and Italian caption (parameters already
// formatted) and its amount in the shown currency, so that the document and
// valmor-cli print the same figures.
//
// With W the measured work listed (plus, without summing, the stored work of
// the earlier statements), S its safety-cost part, s the safety percentage,
// r the contract rate (negative for a discount):
//   u = S, or round(W x s / 100) when S is 0;     d = round((W - u) x r / 100)
//   net = W + d;   R = the lists;   total = W + d + R;
//   final statement: P = certificates 1 .. n,   credit = W + R + d - P.
// Each figure is rounded in the shown currency before it enters the next.
#include <optional>
#include <string>
#include <vector>

#include "accounting/statement_lists.h"
#include "accounting/statement_stored.h"

namespace valmor::accounting {

// What a line stands for (the captions say it in words).
enum class TotalLineKind {
  kWork,               // "Summe der ausgeführten Arbeiten nach Aufmaß, Baufortschritt n"
  kEarlierWork,        // the same line for an earlier statement's stored total
  kMeasuredWork,       // W
  kSafetyDeduction,    // -u
  kWorkWithoutSafety,  // W - u
  kContractRate,       // d
  kSafetyAdded,        // u
  kNetWork,            // W + d
  kDaywork,            // one daywork list
  kRental,             // one rental list
  kLists,              // R
  kTotal,              // W + d + R
  kPaymentsHeading,    // no amount
  kCertificate,        // one certificate
  kPayments,           // P
  kCredit,             // W + R + d - P
  kGuaranteeEarlier,   // -Q, the guarantee withheld by the certificates counted
  kGuaranteeBase,      // A = W + R + d - P - Q
  kGuarantee,          // -G, the guarantee withheld now
};

struct StatementTotalLine {
  TotalLineKind kind;
  std::string german;
  std::string italian;
  // A list's period ("  vom %s bis zum %s"), printed under the caption; else empty.
  std::string germanDetail;
  std::string italianDetail;
  std::optional<double> amount;  // shown currency; none for a heading
};

struct StatementPercentages {
  double safety = 0;           // "sicherheit", per cent
  double rate = 0;             // "vaufab", per cent, negative for a discount
  bool rateOnDaywork = false;  // "vaufabregp"
  bool rateOnRentals = false;  // "vaufabregm"
};

struct TotalsInput {
  int statement = 1;
  bool summing = false;
  bool final = false;
  bool showEuro = true;
  bool storeEuro = true;                       // the books' currency (stored totals, certificates)
  bool listsEuro = true;                       // the list tables' currency
  double listedWork = 0;                       // the listed rows' shown amounts summed
  double listedSafety = 0;                     // of which safety rows
  std::vector<StoredStatementTotals> earlier;  // statements 1 .. n-1 (without summing)
  StatementPercentages percentages;
  std::vector<StatementList> daywork;
  std::vector<StatementList> rentals;
  std::vector<StoredCertificate> certificates;  // 1 .. n (final statement)
};

struct TotalsChain {
  std::vector<StatementTotalLine> lines;
  double work = 0;       // W
  double safety = 0;     // S
  double deduction = 0;  // u
  double rate = 0;       // d
  double lists = 0;      // R
  double payments = 0;   // P
  double total = 0;      // W + d + R
  double credit = 0;     // W + R + d - P (final statement)
};

TotalsChain BuildTotalsChain(const TotalsInput& input);

}  // namespace valmor::accounting
