/*
 * Keeps an estimate's calculation lines both as strings and as two-column tree rows (text, value,
 * and a kind marking failed lines). Lines starting with "=" or "?" are formulas, evaluated after
 * the sign against ownCode through the resolver. Only "=" lines add to the quantity, whose sum is
 * rounded to two places. The row helpers never leave the rows empty: filling with no lines or
 * deleting the last row leaves one empty line.
 */
#include "estimate/calculation_lines.h"

#include "foundation/formatting.h"
#include "foundation/formula_evaluator.h"
#include "foundation/rounding.h"

namespace valmor::estimate {
namespace {

// "?" lines are evaluated and show their value, but ShownQuantity and EvaluateCalculation leave
// them out of the sum.
bool IsFormulaLine(std::string_view line) {
  return !line.empty() && (line.front() == '=' || line.front() == '?');
}

int RowCount(const TTreeRows& rows) { return rows.TopCount(); }

// Swaps text, value and kind in place rather than moving the nodes themselves.
void SwapRows(TTreeNode& a, TTreeNode& b) {
  const std::string textA = a.Value(0);
  const std::string valueA = a.Value(1);
  const char kindA = a.Kind();
  a.SetValue(0, b.Value(0));
  a.SetValue(1, b.Value(1));
  a.SetKind(b.Kind());
  b.SetValue(0, textA);
  b.SetValue(1, valueA);
  b.SetKind(kindA);
}

}  // namespace

// Bytes up to the space, control characters included, are stripped from both ends; bytes above 127
// are kept.
std::string_view TrimmedLine(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

LineCheck CheckCalculationLine(std::string_view line, std::string_view ownCode,
                               QuantityResolver* resolver) {
  LineCheck check;
  line = TrimmedLine(line);
  // A plain text line returns the check exactly as it was made, with formula left false.
  if (!IsFormulaLine(line)) return check;
  check.formula = true;
  const FormulaResult result = EvaluateFormula(line.substr(1), ownCode, resolver);
  if (!result.ok()) {
    check.accepted = false;
    return check;
  }
  check.value = result.value;
  check.valueText = FormatQuantity(result.value);
  return check;
}

void SetLineRow(TTreeNode& row, std::string_view line, const LineCheck& check) {
  row.SetValue(0, std::string(line));
  row.SetValue(1, check.valueText);
  row.SetKind(check.accepted ? kKindLine : kKindFailedLine);
}

bool FillLineRows(TTreeRows& rows, const std::vector<std::string>& lines, std::string_view ownCode,
                  QuantityResolver* resolver) {
  TTreeRowsUpdate update(rows);
  rows.Clear();
  bool allRead = true;
  for (const std::string& text : lines) {
    const std::string_view line = TrimmedLine(text);
    const LineCheck check = CheckCalculationLine(line, ownCode, resolver);
    // A failing line is still added as a row, so every line is shown; the result only says whether
    // all of them were read.
    allRead = allRead && check.accepted;
    SetLineRow(*rows.Add(), line, check);
  }
  if (rows.IsEmpty()) AppendEmptyLine(rows);
  return allRead;
}

std::vector<std::string> LinesOfRows(const TTreeRows& rows) {
  std::vector<std::string> lines;
  for (int i = 0; i < RowCount(rows); ++i) lines.push_back(rows.Top(i)->Value(0));
  return lines;
}

std::vector<std::string> LinesToStore(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  for (const std::string& line : lines) {
    if (!TrimmedLine(line).empty()) kept.push_back(line);
  }
  return kept;
}

double ShownQuantity(const TTreeRows& rows) {
  double sum = 0;
  for (int i = 0; i < RowCount(rows); ++i) {
    const TTreeNode& row = *rows.Top(i);
    const std::string_view line = TrimmedLine(row.Value(0));
    // Sums the values already shown rather than evaluating again: rows "=2*3" showing 6 and "?1+1"
    // showing 2 give 6.
    if (!line.empty() && line.front() == '=') sum += ParseAmount(row.Value(1));
  }
  return Round2(sum);
}

TTreeNode* AppendEmptyLine(TTreeRows& rows) {
  TTreeNode* row = rows.Add();
  SetLineRow(*row, "", LineCheck{});
  return row;
}

TTreeNode* InsertEmptyLine(TTreeRows& rows, int index) {
  // An index outside 0..count appends the row at the end.
  if (index < 0 || index > RowCount(rows)) index = RowCount(rows);
  TTreeNode* row = rows.Insert(nullptr, index);
  SetLineRow(*row, "", LineCheck{});
  return row;
}

int MoveLine(TTreeRows& rows, int index, int delta) {
  const int target = index + delta;
  if (index < 0 || index >= RowCount(rows) || target < 0 || target >= RowCount(rows)) return -1;
  SwapRows(*rows.Top(index), *rows.Top(target));
  return target;
}

int DeleteLine(TTreeRows& rows, int index) {
  if (index < 0 || index >= RowCount(rows)) return -1;
  // The last remaining row is cleared instead of removed, so the rows never become empty.
  if (RowCount(rows) == 1) {
    SetLineRow(*rows.Top(0), "", LineCheck{});
    return 0;
  }
  rows.Remove(rows.Top(index));
  // Returns the row to focus next: the same index, or the new last row. With three rows, deleting
  // index 2 returns 1.
  return index < RowCount(rows) ? index : RowCount(rows) - 1;
}

CalculationResult EvaluateCalculation(const std::vector<std::string>& lines,
                                      std::string_view ownCode, QuantityResolver* resolver) {
  CalculationResult result;
  double sum = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = TrimmedLine(lines[i]);
    // "?" lines are skipped here without being checked; the first "=" line that fails stops the
    // sum and is returned with ok left false.
    if (line.empty() || line.front() != '=') continue;
    const FormulaResult value = EvaluateFormula(line.substr(1), ownCode, resolver);
    if (!value.ok()) {
      result.failingLine = static_cast<int>(i);
      return result;
    }
    sum += value.value;
  }
  result.ok = true;
  result.quantity = Round2(sum);
  return result;
}

}  // namespace valmor::estimate
