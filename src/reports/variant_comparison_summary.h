#pragma once
// The summary of a comparison of two variants: the cost estimate's summary
// and economic framework computed for each variant with its own category
// amounts and percentages, each row a group of a label row, the first
// variant's amount, the second's and their difference; then the general
// summary likewise. In one language and one currency.
#include "estimate/percentages.h"
#include "reports/cost_estimate_run.h"

namespace valmor::cost_estimate {

// The two variants' percentages and their safety positions' amounts (used
// when the safety positions are not printed apart).
struct ComparedFrameworks {
  estimate::TPercentages first, second;
  double firstSafetyPositions = 0;
  double secondSafetyPositions = 0;
};

// `euro`: the summary in euro, else in lire.
void WriteComparisonSummary(Run& run, Language language, bool euro,
                            const ComparedFrameworks& frameworks);

}  // namespace valmor::cost_estimate
