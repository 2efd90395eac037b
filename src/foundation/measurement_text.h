#pragma once
// Measurement texts: the lines from which the quantity of a position or of a
// measurement-book entry is computed. Lines are separated by LF; each is
// trimmed of blanks and control characters and read by its first character:
//   "="  calculation line: the rest is a formula whose value counts;
//   "?"  auxiliary line: the rest is a formula, shown with its value only;
//   "!"  label line: a group label for the label filter (label_filter.h);
//   else a text line.
// Lines are cut to kMeasurementLineLength characters, which also drops the
// value that stored texts carry behind each formula line.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/formula_evaluator.h"
#include "foundation/label_filter.h"

namespace valmor {

class QuantityResolver;

inline constexpr size_t kMeasurementLineLength = 66;

enum class MeasurementLineKind { kCalculation, kAuxiliary, kLabel, kText };

MeasurementLineKind ClassifyMeasurementLine(std::string_view line);

struct MeasurementLine {
  int sourceLine = 0;  // 1-based line number in the text
  MeasurementLineKind kind = MeasurementLineKind::kText;
  std::string text;  // trimmed and cut; a single blank for an empty line
  // Calculation and auxiliary lines: the formula's evaluation.
  FormulaResult result;
};

struct MeasurementText {
  double quantity = 0;  // sum of the calculation lines that count, two decimals
  // The filter selected some line of the text (always true with the filter
  // off or ignored).
  bool selected = false;
  std::vector<MeasurementLine> lines;  // the lines to show or print
};

// Reads a text under the table's label filter. keepLabelLines keeps label
// lines in the list (within selected groups); ignoreFilter reads every line.
// The stores' three reads: all lines = (true, true), filtered with markers =
// (true, false), filtered = (false, false). resolver: null when references
// are not allowed. ownCode: the position's own code or entry number, so that
// reference chains cannot return to it (may be empty).
MeasurementText QuantityFromText(std::string_view text, const LabelFilter& filter,
                                 QuantityResolver* resolver, bool keepLabelLines, bool ignoreFilter,
                                 std::string_view ownCode = {});

// QuantityFromText handing each line of the list to a sink instead of
// building the list, so that a reader can keep the lines where it wants them
// (the lines of a walk through many texts reuse their room). `text` in Take
// views the text read (or a single blank) and lives only during the call.
class MeasurementLineSink {
 public:
  virtual void Take(int sourceLine, MeasurementLineKind kind, std::string_view text,
                    const FormulaResult& result) = 0;

 protected:
  ~MeasurementLineSink() = default;
};
struct MeasuredQuantity {
  double quantity = 0;
  bool selected = false;
};
MeasuredQuantity ReadMeasurementLines(std::string_view text, const LabelFilter& filter,
                                      QuantityResolver* resolver, bool keepLabelLines,
                                      bool ignoreFilter, std::string_view ownCode,
                                      MeasurementLineSink& sink);

// The quantity of QuantityFromText without building the list of lines; no
// allocation unless a reference is read. What resolvers use for references.
double TextQuantity(std::string_view text, const LabelFilter& filter, QuantityResolver* resolver,
                    bool ignoreFilter, std::string_view ownCode = {});

// Whether the filter selects some line of the text (true with the filter
// off); decides whether a position or entry appears in filtered lists.
bool TextMatchesLabelFilter(std::string_view text, const LabelFilter& filter);

}  // namespace valmor
