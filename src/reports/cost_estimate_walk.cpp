/*
 * Fits the shared EstimateWalk to the cost estimate: CostEstimateLines prints the formulas,
 * quantity line and sum lines, and CostEstimateWalk turns the run's options into walk options
 * (sums per level, safety inline or apart, lines read only when formulas are printed).
 * AnyPositionInRange and WritePositions each build their own walk; WritePositions prints the
 * positions and then, when asked, the separate safety section.
 */
#include "reports/cost_estimate_walk.h"

#include "estimate/position_quantities.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/cost_estimate_items.h"
#include "reports/estimate_walk.h"

namespace valmor::cost_estimate {
namespace {

// Below each position its measurement formulas (when asked for) and its
// quantity line; a sum line per closing level.
class CostEstimateLines : public WalkReport {
 public:
  // The amounts are the walk's rounded ones, set before Lines is called; without read texts the
  // quantity line has no unit.
  void Lines(Run& run, const WalkedPosition& position) override {
    const store::TMassen& measured = *position.first;
    estimate::PositionQuantities resolver(run.source.list.massen, run.options.variant);
    PrintFormulas(run, measured.lines, position.key, &resolver);
    PrintQuantityLine(run, position.texts ? PrintedUnit(run, *position.texts) : std::string(),
                      measured.quantity, measured.price, position.amounts.first);
  }
  // Only the first variant's sum is printed; the level is not used.
  void Sum(Run& run, int /*level*/, const std::string& label, const Amounts& sums,
           bool closingPar) override {
    PrintSumLine(run, label, sums.first, closingPar);
  }
  void SafetySum(Run& run, const Amounts& sums) override {
    const char* german = "SUMME KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN ";
    const char* italian = "SOMMA COSTI PER LE MISURE DI SICUREZZA ";
    std::string label = run.Pick(german, italian);
    if (run.Bilingual()) label += "\n" + PickText(german, italian, run.Other());
    // A page break follows (the closing part): no empty line before it.
    PrintSumLine(run, label, sums.first, false);
  }
};

WalkOptions CostEstimateWalk(const Run& run) {
  WalkOptions options;
  options.sums = WalkSums::kByLevel;
  options.safety = run.options.separateSafety ? WalkSafety::kSeparate : WalkSafety::kInline;
  options.readLines = run.options.formulas;
  return options;
}

}  // namespace

// Only the to-key is checked here; the walk itself starts at the from-key. For a heading to-key
// only the first DeepestLevel + 1 levels are compared, so every position under that heading still
// counts.
bool CodeRange::Contains(const std::string& storageKey) const {
  if (toKey.empty()) return true;
  if (IsHeadingCode(toKey)) {
    const int depth = DeepestLevel(toKey) + 1;
    return StoragePrefix(storageKey, depth) <= StoragePrefix(toKey, depth);
  }
  return storageKey <= toKey;
}

bool AnyPositionInRange(Run& run, const CodeRange& range) {
  CostEstimateLines lines;
  return EstimateWalk(run, lines, CostEstimateWalk(run)).AnyPosition(range);
}

void WritePositions(Run& run, const CodeRange& range) {
  CostEstimateLines lines;
  EstimateWalk walk(run, lines, CostEstimateWalk(run));
  walk.Positions(range);
  if (run.options.separateSafety) walk.SafetySection(false);
}

}  // namespace valmor::cost_estimate
