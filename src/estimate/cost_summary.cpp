/*
 * Derives the variant's summary amounts in one pass, each step feeding the next. The safety costs
 * fix the auction base and the works amount, and the surcharge goes to section A or B. The
 * percentage items, VAT and contingencies then build on the works amount plus chapter 98.
 */
#include "estimate/cost_summary.h"

#include "foundation/formatting.h"

namespace valmor::estimate {

TCostSummary ComputeCostSummary(const TCostInputs& in, const TPercentages& p) {
  // Rounded to the project currency, as every derived amount enters the next total.
  const auto money = [&in](double x) { return ToCurrency(in.euro, in.euro, x); };
  TCostSummary out;
  const double works = in.works;
  // Safety positions count as added only when they have a section of their own and are deducted
  // otherwise; e.g. works 1000 and positions 50 give safety -50, auction base 950 and works amount
  // 1000.
  out.safety = in.separateSafety ? in.safetyPositions : -in.safetyPositions;
  // The safety percentage applies only when the safety positions sum to zero; e.g. works 1000 at 3
  // % gives 30, negated when it is to be deducted.
  if (out.safety == 0 && p.sicherheit != 0) {
    out.safety = money(works * p.sicherheit / 100);
    if (in.deductSafetyPercent) out.safety = -out.safety;
    out.safetyFromPercent = true;
  }
  out.auctionBase = out.safety < 0 ? works + out.safety : works;
  out.worksAmount = out.safety > 0 ? works + out.safety : works;
  // The surcharge lands in exactly one section: surchargeToWorks puts it in A, otherwise it is
  // computed as B.
  if (in.surchargeToWorks && p.aufschlag != 0) {
    out.surchargeA = money(p.aufschlag * out.auctionBase / 100);
    out.worksAmount += out.surchargeA;
  }
  const double w = out.worksAmount + in.chapter98;
  out.surchargeB =
      p.aufschlag != 0 && !in.surchargeToWorks ? money(out.auctionBase * p.aufschlag / 100) : 0;
  out.priceUpdate = money(p.angleichung * w / 100);
  out.priceRevision = money(p.revision * w / 100);
  out.technical = p.techSpesenBetrag != 0 ? p.techSpesenBetrag : money(w / 100 * p.techSpesen);
  out.pension = money(out.technical / 100 * p.inarcassa);
  const double vatBase = w + out.surchargeB + out.priceUpdate + out.priceRevision;
  out.vatWorks = money(vatBase / 100 * p.iva);
  out.vatTechnical = money((out.technical + out.pension) / 100 * p.ivaTechSpesen);
  out.contingencies = money(
      (vatBase + out.technical + out.vatWorks + out.vatTechnical + out.pension) / 100 * p.rundung);
  const double grand = vatBase + in.chapter99 + out.technical + out.pension + out.vatWorks +
                       out.vatTechnical + out.contingencies;
  // The grand total is rounded up to trailing zeros, and the difference is added to contingencies,
  // so it reaches the disposal sums and the total.
  if (p.nullen > 0) {
    out.contingencies += money(RoundUpToZeros(p.nullen, in.euro, grand) - grand);
  }
  out.disposal = in.chapter98 + in.chapter99 + out.surchargeB + out.priceUpdate +
                 out.priceRevision + out.technical + out.pension + out.vatWorks + out.vatTechnical +
                 out.contingencies;
  out.total = out.worksAmount + out.disposal;
  return out;
}

}  // namespace valmor::estimate
