#pragma once
// The economic framework of a variant: works total, safety costs, auction
// base, contract surcharge or discount and the sums at the administration's
// disposal, down to the final amount, as the cost estimate's summary derives
// them from the chapter amounts and the variant's percentages. Every amount
// derived from a percentage is rounded to the project currency before it
// enters the next total.
#include "estimate/percentages.h"

namespace valmor::estimate {

struct TCostInputs {
  double works = 0;            // T: chapter amounts without chapters 98 and 99
  double chapter98 = 0;        // E98: works excluded from the main contract
  double chapter99 = 0;        // E99: acquisitions, removals ...
  double safetyPositions = 0;  // the variant's safety costs from the safety list
  bool euro = true;            // the project currency
  // Options of the cost estimate; the defaults are the report's.
  bool separateSafety = false;       // safety positions in a section of their own (added)
  bool deductSafetyPercent = false;  // a safety percentage is deducted instead of added
  bool surchargeToWorks = false;     // the surcharge belongs to section A
};

struct TCostSummary {
  double safety = 0;  // K: > 0 added to the works, < 0 deducted from them
  bool safetyFromPercent = false;
  double auctionBase = 0;    // B
  double worksAmount = 0;    // W
  double surchargeA = 0;     // R: surcharge in section A (surchargeToWorks)
  double surchargeB = 0;     // A2: surcharge in section B
  double priceUpdate = 0;    // U
  double priceRevision = 0;  // V
  double technical = 0;      // X
  double pension = 0;        // I
  double vatWorks = 0;       // Y
  double vatTechnical = 0;   // Z
  double contingencies = 0;  // F, including what rounding to zeros absorbs
  double disposal = 0;       // S_B: sums at the administration's disposal
  double total = 0;          // W + S_B
};

TCostSummary ComputeCostSummary(const TCostInputs& inputs, const TPercentages& settings);

}  // namespace valmor::estimate
