/*
 * Builds the bilingual totals chain of a statement. Its order is: measured work with earlier
 * statements, the safety deduction, the contract rate, the daywork and rental lists and, for a
 * final statement, the certificates and the remaining credit. Chain appends lines to the output,
 * and Detail writes to the most recently appended line, so each Detail must follow its Line. Every
 * amount is in the shown currency.
 */
#include "accounting/statement_totals.h"

#include "accounting/statement_amounts.h"
#include "foundation/formatting.h"

namespace valmor::accounting {

namespace {

std::string N(int n) { return std::to_string(n); }
std::string Percent(double x) { return FormatNumber(x, 3); }
std::string De(const CalendarDate& date) { return FormatDate(Language::German, date); }
std::string It(const CalendarDate& date) { return FormatDate(Language::Italian, date); }

class Chain {
 public:
  explicit Chain(TotalsChain& out) : out_(out) {}
  void Line(TotalLineKind kind, std::string german, std::string italian,
            std::optional<double> amount) {
    // The two empty members are the detail texts, filled only by a later Detail call.
    out_.lines.push_back({kind, std::move(german), std::move(italian), {}, {}, amount});
  }
  void Detail(std::string german, std::string italian) {
    out_.lines.back().germanDetail = std::move(german);
    out_.lines.back().italianDetail = std::move(italian);
  }

 private:
  TotalsChain& out_;
};

// The lists of one kind; returns their sum.
double ListLines(Chain& chain, const TotalsInput& in, const std::vector<StatementList>& lists,
                 bool rental) {
  // The kind's flag decides whether its lists carry the contract rate.
  const bool applies = rental ? in.percentages.rateOnRentals : in.percentages.rateOnDaywork;
  double sum = 0;
  for (const StatementList& list : lists) {
    double amount = ShownAmount(in.listsEuro, in.showEuro, list.amount);
    // Adding 100 applies the rate: a rate of -10 on 200.00 gives 180.00.
    if (applies) amount = PercentAmount(in.showEuro, amount, in.percentages.rate + 100);
    sum += amount;
    if (rental) {
      chain.Line(TotalLineKind::kRental,
                 "Liste der Lieferungen und Mieten Nr. " + N(list.list) + ", Baufortschritt " +
                     N(list.statement) + ",",
                 "Lista dei noli e delle provviste No. " + N(list.list) + ", S.A.L. " +
                     N(list.statement) + ",",
                 amount);
    } else {
      chain.Line(TotalLineKind::kDaywork,
                 "Liste der Regiearbeiten Nr. " + N(list.list) + ", Baufortschritt " +
                     N(list.statement) + ",",
                 "Lista dei lavori in economia No. " + N(list.list) + ", S.A.L. " +
                     N(list.statement) + ",",
                 amount);
    }
    // Follows its own Line, so the period lands on that list's line.
    chain.Detail("  vom " + De(list.first) + " bis zum " + De(list.last),
                 "  dal " + It(list.first) + " al " + It(list.last));
  }
  return sum;
}

}  // namespace

TotalsChain BuildTotalsChain(const TotalsInput& in) {
  TotalsChain out;
  Chain chain(out);
  const bool e = in.showEuro;
  // Sums of rounded figures, rounded again so that no binary residue shows.
  auto money = [e](double x) { return ToCurrency(e, e, x); };

  double w = money(in.listedWork);
  double s = money(in.listedSafety);
  const int n = in.statement;
  chain.Line(TotalLineKind::kWork,
             "Summe der ausgeführten Arbeiten nach Aufmaß, Baufortschritt " + N(n),
             "Totale dei lavori eseguiti, S.A.L. " + N(n), w);
  if (!in.summing) {
    // Earlier statements are listed from n-1 down to 1; any statement number beyond the earlier
    // vector is skipped.
    for (int k = n - 1; k >= 1; --k) {
      if (k > static_cast<int>(in.earlier.size())) continue;
      const StoredStatementTotals& stored = in.earlier[k - 1];
      const double work = ShownAmount(in.storeEuro, e, stored.work);
      chain.Line(TotalLineKind::kEarlierWork,
                 "Summe der ausgeführten Arbeiten nach Aufmaß, Baufortschritt " + N(k),
                 "Totale dei lavori eseguiti, S.A.L. " + N(k), work);
      w = money(w + work);
      // Earlier statements' stored safety costs join the measured ones before the deduction is
      // chosen.
      s = money(s + ShownAmount(in.storeEuro, e, stored.safety));
    }
  }
  out.work = w;
  out.safety = s;
  chain.Line(TotalLineKind::kMeasuredWork, "Summe der ausgeführten Arbeiten nach Aufmaß",
             "Somma dei lavori a misura eseguiti", w);

  const double percent = in.percentages.safety;
  double u = 0;
  // Measured safety costs take precedence; the percentage applies only when none were found.
  // Example: work 10000.00 at 3 % deducts 300.00.
  if (s != 0) {
    u = s;
    chain.Line(TotalLineKind::kSafetyDeduction, "Abzug der Sicherheitskosten",
               "Detrazione spese per sicurezza", money(-u));
  } else if (percent != 0) {
    u = PercentAmount(e, w, percent);
    chain.Line(TotalLineKind::kSafetyDeduction,
               "Abzug der Sicherheitskosten von " + Percent(percent) + " %",
               "Detrazione spese per sicurezza del " + Percent(percent) + " %", money(-u));
  }
  out.deduction = u;
  // The line without safety costs appears only when something was deducted.
  if (u != 0) {
    chain.Line(TotalLineKind::kWorkWithoutSafety,
               "Summe der ausgeführten Arbeiten nach Aufmaß abzüglich Sicherheitkosten",
               "Somma dei lavori a misura eseguiti senza spesi di sicurezza", money(w - u));
  }
  const double r = in.percentages.rate;
  // The rate applies to work less safety costs: with w 10000.00, u 300.00 and r -10, d is -970.00.
  const double d = PercentAmount(e, money(w - u), r);
  out.rate = d;
  chain.Line(TotalLineKind::kContractRate,
             "Vertraglich festgelegtes Auf- Abgebot von " + Percent(r) + " %",
             "Aumento o ribasso secondo contratto del " + Percent(r) + " %", d);
  // Safety costs are added back after the rate, so the rate never touches them.
  if (s != 0) {
    chain.Line(TotalLineKind::kSafetyAdded, "Sicherheitskosten", "Spese per sicurezza", u);
  } else if (percent != 0) {
    chain.Line(TotalLineKind::kSafetyAdded, "Sicherheitskosten von " + Percent(percent) + " %",
               "Spese per sicurezza del " + Percent(percent) + " %", u);
  }
  // w + d equals work less safety, plus rate, plus safety again: 10000.00 - 970.00 gives 9030.00.
  chain.Line(TotalLineKind::kNetWork, "Nettobetrag der ausgeführten Arbeiten nach Aufmaß",
             "Importo netto dei lavori a misura eseguiti", money(w + d));

  double lists = ListLines(chain, in, in.daywork, false);
  lists += ListLines(chain, in, in.rentals, true);
  lists = money(lists);
  out.lists = lists;
  chain.Line(TotalLineKind::kLists, "Summe der ausgeführten Arbeiten in Regie",
             "Totale dei lavori eseguiti in economia", lists);
  // The total adds the net measured work and the lists, each already in the shown currency.
  out.total = money(w + d + lists);
  chain.Line(TotalLineKind::kTotal, "Gesamtnettobetrag der ausgeführten Arbeiten",
             "Totale netto dei lavori eseguiti", out.total);

  if (in.final) {
    chain.Line(TotalLineKind::kPaymentsHeading, "Abzug bereits getätigter Zahlungen:",
               "Detrazione degli acconti corrisposti:", std::nullopt);
    double paid = 0;
    for (const StoredCertificate& certificate : in.certificates) {
      // Certificates are stored in the books' currency and converted one by one.
      const double amount = ShownAmount(in.storeEuro, e, certificate.amount);
      paid += amount;
      chain.Line(
          TotalLineKind::kCertificate,
          "Zahlungsanweisung Nr. " + N(certificate.number) + ", am " + De(certificate.date),
          "Certificato di pagamento no. " + N(certificate.number) + ", lì " + It(certificate.date),
          amount);
    }
    out.payments = money(paid);
    chain.Line(TotalLineKind::kPayments, "Summe der getätigter Zahlungen",
               "Somma degli acconti corrisposti", out.payments);
    // For example, a total of 9030.00 with payments of 5000.00 leaves a credit of 4030.00.
    out.credit = money(out.total - out.payments);
    chain.Line(TotalLineKind::kCredit, "Nettorestguthaben der Baufirma",
               "Credito netto dell'impresa", out.credit);
  }
  return out;
}

}  // namespace valmor::accounting
