/*
 * Turns calculation lines taken from a variant position or another book entry into lines valid in
 * the current book, by replacing references with values. LinesWithReferenceValues evaluates each
 * bracketed reference of the formula lines. PositionLinesForBook reads a position under a label
 * filter and passes its lines through it. EntryLinesForBook returns lines unchanged within the
 * same book and slot 0. Otherwise it freezes every referenced entry's quantity and rewrites the
 * references through that map. Both return the source quantity with the lines.
 */
#include "accounting/copied_lines.h"

#include <map>

#include "accounting/book_entry_quantities.h"
#include "accounting/book_messages.h"
#include "accounting/entry_references.h"
#include "estimate/calculation_lines.h"
#include "estimate/position_quantities.h"
#include "foundation/formula_evaluator.h"
#include "foundation/measurement_text.h"
#include "foundation/rounding.h"

namespace valmor::accounting {
namespace {

// Formula lines start with '=' or '?' after trimming; all other lines are copied unchanged.
bool IsFormulaLine(std::string_view line) {
  line = estimate::TrimmedLine(line);
  return !line.empty() && (line.front() == '=' || line.front() == '?');
}

}  // namespace

std::vector<std::string> LinesWithReferenceValues(const std::vector<std::string>& lines,
                                                  std::string_view ownCode,
                                                  QuantityResolver* resolver) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) {
    if (!IsFormulaLine(line) || line.find('[') == std::string::npos) {
      out.push_back(line);
      continue;
    }
    std::string rewritten;
    size_t from = 0;
    // Each "[" up to the next "]" is evaluated on its own, and an unclosed bracket takes the rest
    // of the line. For example, "=2*[5]+1" becomes "=2*", the value of [5], then "+1".
    for (size_t open = line.find('['); open != std::string::npos; open = line.find('[', from)) {
      const size_t close = line.find(']', open + 1);
      const size_t end = close == std::string::npos ? line.size() : close + 1;
      const std::string reference = line.substr(open, end - open);
      const FormulaResult value = EvaluateFormula(reference, ownCode, resolver);
      rewritten.append(line, from, open - from);
      // A reference that fails to evaluate stays as text, so the line still fails wherever it is
      // evaluated next.
      rewritten += value.ok() ? ReferenceValueText(value.value) : reference;
      from = end;
    }
    rewritten.append(line, from, std::string::npos);
    // Past kMeasurementLineLength the whole formula after its lead character is evaluated, and
    // only that character and the value remain; if this fails the long line is kept.
    if (rewritten.size() > kMeasurementLineLength) {
      const std::string_view trimmed = estimate::TrimmedLine(line);
      const FormulaResult whole = EvaluateFormula(trimmed.substr(1), ownCode, resolver);
      if (whole.ok()) rewritten = std::string(1, trimmed.front()) + ReferenceValueText(whole.value);
    }
    out.push_back(std::move(rewritten));
  }
  return out;
}

std::optional<CopiedLines> PositionLinesForBook(BookContext& context, std::string_view code,
                                                int variant, std::string_view labels,
                                                bool keepLabels) {
  // The filter is set on massen slot 0 before reading, so the Read below applies it.
  if (!context.massen.SetLabelFilter(0, labels)) {
    context.ui.ShowError(UiText(messages::kLabelFilterError));
    return std::nullopt;
  }
  const store::MassenRead mode =
      labels.empty()
          ? store::MassenRead::kAllLines
          : (keepLabels ? store::MassenRead::kFilteredWithMarkers : store::MassenRead::kFiltered);
  const auto position = context.massen.Read(code, variant, 0, mode);
  if (!position) return std::nullopt;
  estimate::PositionQuantities quantities(context.massen, variant, 0);
  CopiedLines copied;
  copied.lines = LinesWithReferenceValues(position->lines, position->code, &quantities);
  copied.quantity = position->quantity;
  return copied;
}

std::optional<CopiedLines> EntryLinesForBook(BookContext& context, int book, int number,
                                             int slot) {
  store::TMsbu entry;
  if (!context.books.ReadEntry(book, number, true, entry, nullptr, slot)) return std::nullopt;
  CopiedLines copied;
  copied.quantity = entry.quantity;
  // Same book in slot 0: the references already name entries of this book, so the lines move over
  // as they are.
  if (book == context.book && slot == 0) {
    copied.lines = std::move(entry.lines);
    return copied;
  }
  // Every entry the lines name becomes its value in the source book.
  EntryRenumbering values;
  for (const std::string& line : entry.lines) {
    // Each referenced entry maps to its quantity in the source book and slot; an unreadable one
    // maps to 0.
    for (int n : ReferencedEntries(line)) {
      store::TMsbu referenced;
      values.frozen[n] = context.books.ReadEntry(book, n, true, referenced, nullptr, slot)
                             ? referenced.quantity
                             : 0;
    }
  }
  BookEntryQuantities quantities(context.books, book, slot);
  for (const std::string& line : entry.lines) {
    // The frozen values replace the references when the rewritten line is accepted.
    if (auto rewritten = RenumberReferencesInLine(line, values)) {
      copied.lines.push_back(std::move(*rewritten));
      continue;
    }
    // Too long with the values in it: the line's value alone.
    const std::string_view trimmed = estimate::TrimmedLine(line);
    const FormulaResult whole =
        EvaluateFormula(trimmed.substr(1), std::to_string(number), &quantities);
    // A formula that cannot be evaluated is written as value 0, unlike LinesWithReferenceValues,
    // which keeps it failing.
    copied.lines.push_back(std::string(1, trimmed.front()) +
                           ReferenceValueText(whole.ok() ? whole.value : 0));
  }
  return copied;
}

}  // namespace valmor::accounting
