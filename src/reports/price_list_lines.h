#pragma once
// What the price list, the list of planned positions and the bill of
// quantities print below each position and for each category: the mode's
// lines in the three layouts (without table, horizontal, vertical table),
// the category sums and the sum of the safety costs.
#include <string>

#include "reports/estimate_walk.h"
#include "reports/price_list_options.h"

namespace valmor::cost_estimate {

class PriceListLines : public WalkReport {
 public:
  // `options` after EffectivePriceListOptions; they outlive the lines.
  explicit PriceListLines(const TPriceListOptions& options) : options_(options) {}

  void Lines(Run& run, const WalkedPosition& position) override;
  void Sum(Run& run, int level, const std::string& label, const Amounts& sums,
           bool closingPar) override;
  // "SUMME KOSTEN FÜR SICHERHEITSMASSNAHMEN " where the document has
  // amounts: planned positions with prices, and the bill.
  void SafetySum(Run& run, const Amounts& sums) override;

  // A sum line with a blank field for the amount ("BETRAG DER ARBEITEN ...",
  // "GESAMTBETRAG ANGEBOT") without rule, with its closing empty line.
  void BlankTotal(Run& run, const std::string& label);
  // The sum of the safety positions printed so far (project currency).
  double SafetyTotal() const { return safetyTotal_; }

  // The price word before the currency: "zu" / "a" by document language,
  // both ("zu / a", document language first) in the horizontal table.
  static std::string PriceWord(const Run& run);
  // A price in words as the document prints it: the document language's
  // words, in bilingual documents both joined by "/", document language
  // first. `decimals` > 0 gives the cents after a comma.
  static std::string PriceInWords(const Run& run, double price, int decimals);

 private:
  void Formulas(Run& run, const WalkedPosition& position, const store::TMassen& data);
  void PriceLines(Run& run, const std::string& unit, const store::TMassen& data);
  void QuantityOnly(Run& run, const std::string& unit, const store::TMassen& data);
  void BillLines(Run& run, const std::string& unit, const store::TMassen& data);
  void PricedLine(Run& run, const std::string& unit, const store::TMassen& data, double amount);
  // The vertical table's sum row; `blank` leaves a field to fill in.
  void VerticalSum(Run& run, const std::string& label, double amount, bool blank);

  const TPriceListOptions& options_;
  double safetyTotal_ = 0;
};

}  // namespace valmor::cost_estimate
