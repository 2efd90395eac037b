#pragma once
// The walk the estimate reports share (cost estimate, price list, list of
// planned positions, bill of quantities, quantity calculation, variant
// comparison): the positions of a variant in code order under their
// headings, with the level changes, the running and renumbered codes, the
// base positions of suffixed codes, the markers, the level sums and the
// separate safety section. What differs between the reports are options of
// the walk (`WalkOptions`) and the lines a report prints below each item and
// for each sum (`WalkReport`).
#include <optional>
#include <string>

#include "reports/cost_estimate_items.h"
#include "reports/cost_estimate_run.h"
#include "reports/cost_estimate_walk.h"
#include "reports/positions_ahead.h"
#include "store/massen_db.h"

namespace valmor::cost_estimate {

// The amounts of the two walked variants (the second stays 0 unless the
// walk compares two variants).
struct Amounts {
  double first = 0;
  double second = 0;
  Amounts& operator+=(const Amounts& other) {
    first += other.first;
    second += other.second;
    return *this;
  }
};

// Which closing levels get a sum line.
enum class WalkSums {
  kNone,        // no sums (quantity calculation, price list)
  kCategories,  // categories only (list of planned positions, bill)
  kByLevel,     // down to the options' " Summe pro " level (cost estimate, comparison)
};

// Which positions carrying a safety label ("SIC n") the walk prints among
// the others.
enum class WalkSafety {
  kInline,     // where their code puts them
  kSeparate,   // not there; they come in SafetySection (a section of their own)
  kLeftOut,    // nowhere
};

struct WalkOptions {
  WalkSums sums = WalkSums::kByLevel;
  WalkSafety safety = WalkSafety::kInline;
  // Also the codes of the base price list "Z": a position held only there
  // is read from there and is printed even with quantity 0.
  bool basePriceList = false;
  // Only positions whose text is not from the standard catalogue.
  bool onlyModified = false;
  // The comparison: every code of the run's variant or of this one; -1 for
  // a walk of one variant.
  int secondVariant = -1;
  // With measurement lines read: every line (label lines included, no label
  // filter) when `allLines`, else the filtered lines with their markers.
  bool readLines = false;
  bool allLines = false;
  // The filtered lines without their label lines ("!..."), for reports that
  // print label lines only when every line is asked for.
  bool dropLabelLines = false;
  // The report prints the lines with the values read with them
  // (TMassen::lineResults) and reads nothing of the positions table itself:
  // the positions may then be read ahead on another thread with their lines.
  bool linesReadAhead = false;
  // Makes the printed lines of each position read in the walk (on the
  // thread reading them when they are read ahead) into
  // WalkedPosition::prepared; positions of the separate safety section come
  // without.
  TPreparePositions prepare;
  // "\par" before a page break per category (the vertical table's rows end
  // without one).
  bool parBeforePageBreak = false;
  // The last category's sum ends with its empty line as the others do
  // (unless a page break per category follows). Off in the cost estimate,
  // where a page break always follows the walk.
  bool parAfterLastSum = false;
  // The text of a position without catalogue text.
  std::string missingText = "(---)";
  // Long texts come from run.options.longText (headings and positions) and
  // longTextPositionsOnly; the sum level from run.options.sumLevel.
};

// One position as the walk hands it to the report, after its item.
struct WalkedPosition {
  std::string key;          // storage form
  std::string label;        // "SIC n", "NP n" or ""
  // Read from the run's variant (or the base price list); absent in a
  // comparison when that variant does not hold the code.
  std::optional<store::TMassen> first;
  // Read from the second variant of a comparison (absent otherwise).
  std::optional<store::TMassen> second;
  // Absent when no archive holds the code. Its printed texts (german,
  // italian) have moved into the item; units, short texts and kind remain.
  std::optional<ItemTexts> texts;
  // The lines WalkOptions::prepare made; absent when it is not set.
  std::optional<RtfOutput> prepared;
  Amounts amounts;                 // RoundTo(quantity × price) of each
  bool fromBasePriceList = false;  // held only by the base price list
  bool safetySection = false;      // printed in the separate safety section
};

// What a report prints that the walk does not.
class WalkReport {
 public:
  virtual ~WalkReport() = default;
  // The lines below a position's item (formulas, quantity, price, amount).
  virtual void Lines(Run& run, const WalkedPosition& position) = 0;
  // The sum of a closing level (1 category, 2 sub-category, 3 main
  // position) with its label (the display code of the level included);
  // `closingPar` asks for the empty line after a category's sum.
  virtual void Sum(Run& run, int level, const std::string& label, const Amounts& sums,
                   bool closingPar) = 0;
  // The end of the separate safety section with its sums.
  virtual void SafetySum(Run& run, const Amounts& sums) = 0;
};

// The walk itself. Fills run.summary (the categories with their
// sub-categories, each with both variants' amounts, and "SIC" for the
// separate safety section) and run.number.
class EstimateWalk {
 public:
  EstimateWalk(Run& run, WalkReport& report, WalkOptions options);
  ~EstimateWalk();

  // True when a code lies in `range` (under the label filter): the check
  // before anything is written.
  bool AnyPosition(const CodeRange& range);
  // Every position in `range`, then the sums of the open levels.
  void Positions(const CodeRange& range);
  // The separate safety section: the heading "SIC", every safety entry in
  // list order whose position exists (in either variant) and, with
  // `skipZero`, has a quantity, each labelled "SIC n"; then SafetySum. Does
  // nothing when no entry qualifies.
  void SafetySection(bool skipZero);

 private:
  class Impl;
  Impl* impl_;
};

}  // namespace valmor::cost_estimate
