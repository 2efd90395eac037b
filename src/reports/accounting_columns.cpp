#include "reports/accounting_columns.h"

#include <algorithm>

#include "reports/register_layout.h"
#include "reports/rtf_prologue.h"
#include "reports/statement_layout.h"

namespace valmor {
namespace {

// One column of a list: `amount` digits of the measuring font, `amount`
// fixed millimetres, the rest of the width (its least width `amount`
// millimetres, or `amount` digits), or no column at all.
struct Column {
  enum Kind { kDigits, kMm, kRest, kRestDigits, kNone } kind;
  int amount = 0;
};

Column Digits(int n) { return {Column::kDigits, n}; }
Column Mm(int n) { return {Column::kMm, n}; }
Column Rest(int leastMm) { return {Column::kRest, leastMm}; }
Column RestDigits(int leastDigits) { return {Column::kRestDigits, leastDigits}; }
Column None() { return {Column::kNone, 0}; }

struct Plan {
  std::vector<Column> columns;
  // The rest columns take equal whole millimetres (the row may end a
  // millimetre short per column); otherwise the last takes the odd ones.
  bool equalShares = false;
};

// The narrowest description of the statement and of the register.
constexpr int kStatementDescription = 30;
constexpr int kRegisterDescription = 20;

// Measurement book: 6 digits for the number, 12 for a date (its ten
// characters and the cell's margins), the code and two more for the
// article, 13 for the quantity; the description keeps at least a third.
Plan BookPlan(int width, int codeChars) {
  return {{Digits(6), Digits(12), Digits(std::max(0, codeChars) + 2), Rest(width / 3),
           Digits(13)}};
}

// Daywork and rental lists: 5 digits for the number, 12 for the unit (which
// the dated lines fill with the weekday), 11 for a date, 12 for the
// quantity and the unit price, 14 for the two amounts; the total column
// reaches the right margin.
Plan RegiePlan() {
  return {{Digits(5), Digits(12), Digits(11), Digits(12), Digits(12), Digits(14),
           RestDigits(14)}};
}

// Progress statement: number 5 digits, article 14, quantity and unit price
// 12, the two amounts 14; the description (two in the bilingual table)
// takes the rest, each at least 30 mm.
Plan StatementPlan(bool bilingual) {
  std::vector<Column> c(kStmtColumnCount, None());
  c[kStmtNumber] = Digits(5);
  c[kStmtArticle] = Digits(14);
  c[kStmtDescription] = Rest(kStatementDescription);
  if (bilingual) c[kStmtDescriptionGerman] = Rest(kStatementDescription);
  c[kStmtQuantity] = Digits(12);
  c[kStmtPrice] = Digits(12);
  c[kStmtPartial] = Digits(14);
  c[kStmtTotal] = Digits(14);
  return {c};
}

// Register tables: fixed millimetres that fill a landscape page; the date
// takes 20 mm so that a whole date fits on one line, and the description
// (two of equal width in the bilingual table) takes what is left, 117 mm
// less the page margins.
Plan RegisterTablePlan(bool bilingual) {
  std::vector<Column> c(kRegColumnCount, None());
  const int widths[] = {12, 20, 20, 0, 0, 9, 9, 16, 16, 18, 20, 20, 20};
  for (int i = 0; i < kRegColumnCount; ++i) c[i] = Mm(widths[i]);
  if (bilingual) {
    c[kRegDescription] = Rest(kRegisterDescription / 2);
    c[kRegDescriptionGerman] = Rest(kRegisterDescription / 2);
  } else {
    c[kRegDescription] = Rest(kRegisterDescription);
    c[kRegDescriptionGerman] = None();
  }
  return {c, true};
}

// Register without table: number 5 digits, date 10, article 11 on the first
// line, the description after them; on the second line book and entry
// number 4 digits each, quantity 14, unit price 13 and amount 12, right-
// aligned, the amount 1 mm from the right edge. The quantity and the price
// are wider than their figures so that the headings above them ("Prodotti
// positivi", "Prezzo unitario") keep apart.
Plan RegisterPlainPlan() {
  return {{Digits(5), Digits(10), Digits(11), Rest(kRegisterDescription), Digits(4), Digits(4),
           Digits(14), Digits(13), Digits(12), Mm(1)}};
}

// Register summary: article 11 digits, register number and date 20,
// quantity 11, amount 13; price and unit take the rest.
Plan SummaryPlan() {
  return {{Digits(11), Rest(kRegisterDescription), Digits(20), Digits(11), Digits(13)}};
}

std::vector<int> Measure(const Plan& plan, int width, int digitMm) {
  const std::size_t n = plan.columns.size();
  std::vector<long long> w(n, 0);
  long long measured = 0, fixed = 0, reserved = 0;
  int rests = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Column& c = plan.columns[i];
    switch (c.kind) {
      case Column::kDigits:
      case Column::kRestDigits:
        measured += w[i] = static_cast<long long>(c.amount) * digitMm;
        break;
      case Column::kMm:
        fixed += w[i] = c.amount;
        break;
      case Column::kRest:
        reserved += c.amount;
        break;
      case Column::kNone:
        break;
    }
    if (c.kind == Column::kRest || c.kind == Column::kRestDigits) ++rests;
  }
  // Digits too wide for the page shrink alike, leaving the rest its least.
  const long long room = width - fixed - reserved;
  if (measured > room && room > 0) {
    for (std::size_t i = 0; i < n; ++i) {
      const Column::Kind kind = plan.columns[i].kind;
      if (kind == Column::kDigits || kind == Column::kRestDigits)
        w[i] = std::max(1LL, w[i] * room / measured);
    }
  }
  long long others = 0, least = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Column& c = plan.columns[i];
    if (c.kind == Column::kDigits || c.kind == Column::kMm) others += w[i];
    if (c.kind == Column::kRest) least += c.amount;
    if (c.kind == Column::kRestDigits) least += w[i];
  }
  const long long rest = std::max(least, width - others);
  long long given = 0;
  int seen = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Column::Kind kind = plan.columns[i].kind;
    if (kind != Column::kRest && kind != Column::kRestDigits) continue;
    ++seen;
    w[i] = seen == rests && !plan.equalShares ? rest - given : rest / rests;
    given += w[i];
  }
  std::vector<int> result(n);
  for (std::size_t i = 0; i < n; ++i) result[i] = static_cast<int>(std::min(w[i], 100000LL));
  return result;
}

}  // namespace

int DigitWidthMm(const LayoutSettings& settings, const FontMetrics& metrics, const char* fontKey) {
  const FontChoice font = settings.Font(fontKey);
  return std::max(1, CharWidthMm(metrics, font.name, font.points));
}

std::vector<int> AccountingColumnWidths(AccountingTable table, const LayoutSettings& settings,
                                        const FontMetrics& metrics, int width, int codeChars) {
  using enum AccountingTable;
  const char* font = table == kBook ? "testofn" : "formulefn";
  Plan plan;
  switch (table) {
    case kBook: plan = BookPlan(width, codeChars); break;
    case kRegieList: plan = RegiePlan(); break;
    case kStatementPlain:
    case kStatementVertical: plan = StatementPlan(false); break;
    case kStatementBilingual: plan = StatementPlan(true); break;
    case kRegisterTable: plan = RegisterTablePlan(false); break;
    case kRegisterBilingual: plan = RegisterTablePlan(true); break;
    case kRegisterPlain: plan = RegisterPlainPlan(); break;
    case kSummary: plan = SummaryPlan(); break;
  }
  return Measure(plan, width, DigitWidthMm(settings, metrics, font));
}

std::string TabAt(int mm) { return "\\tx" + std::to_string(MmToTwips(mm)); }
std::string RightTabAt(int mm) { return "\\tqr" + TabAt(mm); }

}  // namespace valmor
