#pragma once
// The rules of the line editor of a position's measurement text, on the
// rows of its list: column 0 the line as typed, column 1 the value of a
// calculation ("=") or auxiliary ("?") line as "%.2n", empty for other lines
// and for lines that cannot be evaluated. A line whose formula fails keeps
// its text and is marked (kind kKindFailedLine), so the user sees which one
// it is; it never hides the position and adds nothing to the sum.
#include <string>
#include <string_view>
#include <vector>

#include "platform/rows/tree_rows.h"

namespace valmor {
class QuantityResolver;
}

namespace valmor::estimate {

// Longest line the editor lets the user type.
inline constexpr size_t kMaxTypedLineLength = 64;
// Row kinds of the line list.
inline constexpr char kKindLine = 'L';
inline constexpr char kKindFailedLine = 'F';

// The verdict on one line: a formula line is evaluated with the position's
// own code (so that it cannot refer to itself) and the variant's quantities.
struct LineCheck {
  bool accepted = true;   // false: the formula cannot be evaluated
  bool formula = false;   // "=" or "?" line
  double value = 0;       // formula lines that were accepted
  std::string valueText;  // "%.2n", or empty
};
LineCheck CheckCalculationLine(std::string_view line, std::string_view ownCode,
                               QuantityResolver* resolver);

// Writes a line and its check into a row.
void SetLineRow(TTreeNode& row, std::string_view line, const LineCheck& check);

// The line without the blanks and control characters around it, as the
// rows show it.
std::string_view TrimmedLine(std::string_view text);

// Fills the rows from the lines (each trimmed), one empty line when there is
// none. Returns false when some formula line fails.
bool FillLineRows(TTreeRows& rows, const std::vector<std::string>& lines, std::string_view ownCode,
                  QuantityResolver* resolver);

// The lines of the rows, in order.
std::vector<std::string> LinesOfRows(const TTreeRows& rows);

// The lines as a position stores them: blank lines (the empty line a new
// position starts with, the one Enter appends after the last) are left out.
std::vector<std::string> LinesToStore(const std::vector<std::string>& lines);

// The sum of the values shown beside the "=" lines: the working quantity.
double ShownQuantity(const TTreeRows& rows);

// --- Moving through and reshaping the list (row index from 0) ---------------
// Appends an empty line and returns it.
TTreeNode* AppendEmptyLine(TTreeRows& rows);
// Inserts an empty line before the row at `index`.
TTreeNode* InsertEmptyLine(TTreeRows& rows, int index);
// Swaps the line with its neighbour `delta` (-1 up, +1 down) places away;
// returns the line's new index, or -1 when it cannot move.
int MoveLine(TTreeRows& rows, int index, int delta);
// Deletes the line; the only line is emptied instead. Returns the index of
// the line to go on with.
int DeleteLine(TTreeRows& rows, int index);

// --- Saving ---------------------------------------------------------------
struct CalculationResult {
  bool ok = false;
  int failingLine = -1;  // index of the first "=" line that fails
  double quantity = 0;   // sum of the "=" lines
};
// Evaluates every "=" line as a save does. The own code is passed as in the
// line editor, so that a pasted line referring to the position itself is
// refused here too rather than stored with a stale value.
CalculationResult EvaluateCalculation(const std::vector<std::string>& lines,
                                      std::string_view ownCode, QuantityResolver* resolver);

}  // namespace valmor::estimate
