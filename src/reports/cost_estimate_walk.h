#pragma once
// The body of the cost estimate: the positions of the variant in code order
// under their headings, the sum lines of the closing levels, and the
// separate safety section; fills the run's summary entries.
#include <string>

#include "reports/cost_estimate_run.h"

namespace valmor::cost_estimate {

// Where the walk starts and stops (storage forms); an empty `toKey` goes to
// the end, a heading `toKey` takes in every position under it.
struct CodeRange {
  std::string fromKey;
  std::string toKey;
  bool Contains(const std::string& storageKey) const;
};

// True when the variant holds a position in the range (under the label
// filter): the check before anything is written.
bool AnyPositionInRange(Run& run, const CodeRange& range);

void WritePositions(Run& run, const CodeRange& range);

}  // namespace valmor::cost_estimate
