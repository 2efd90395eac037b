#pragma once
// TMassen: one position of one variant of a project's estimate, as the
// program uses it. Variants: 0 the initial estimate, 1..24 further variants,
// 25 the base price list; stored as the letter 'A' + n.
#include <string>
#include <vector>

#include "foundation/formula_evaluator.h"
#include "store/text_record.h"

namespace valmor::store {

inline constexpr int kBasePriceList = 25;
inline constexpr int kMaxVariant = 25;

// The letter a variant (or book, statement, list) number is stored as.
char VariantLetter(int variant);
// The number of a stored letter; -1 for a letter outside 'A'..'Z'.
int VariantOfLetter(char letter);

struct TMassen {
  std::string code;                        // storage form, without trailing blanks
  TextKind archiveKind = TextKind::kNone;  // where its text lives
  int variant = 0;
  double price = 0;
  double quantity = 0;  // recomputed from the lines when read
  bool euro = false;
  std::vector<std::string> lines;  // the measurement lines (UTF-8)
  // The evaluation of each of `lines` as it was read (calculation and
  // auxiliary lines; not ok for the others), so that printing need not
  // evaluate them again. Filled only when the lines are read.
  std::vector<FormulaResult> lineResults;
  // Why its measurement text (or one it refers to) could not be read; the
  // quantity is then unknown, not 0. Empty when read whole.
  std::string unreadable;
  long recordNumber = kAppendRecord;
};

}  // namespace valmor::store
