#pragma once
// The summary of the cost estimate: works at auction base with the safety
// costs (section A), the sums at the administration's disposal (section B)
// and the general summary down to the total amount, in one language and
// one currency.
#include "estimate/percentages.h"
#include "reports/cost_estimate_run.h"

namespace valmor::cost_estimate {

// The safety positions' amount of the variant (-1: the run's) in the
// project currency, each position rounded: what is deducted when they are
// not printed apart.
double SafetyPositionsAmount(Run& run, int variant = -1);

// `euro`: the summary in euro, else in lire.
void WriteSummary(Run& run, Language language, bool euro, const estimate::TPercentages& percentages,
                  double safetyPositions);

}  // namespace valmor::cost_estimate
