/*
 * Finds and rewrites the "[n]" references of formula lines. ForEachReference scans a line for
 * bracketed spans and hands each span's bounds and parsed number to a callback. ReferencedEntries
 * collects those numbers, while RenumberReferencesInLine splices in new numbers or frozen values
 * piece by piece. ReferenceValueText formats the frozen values.
 */
#include "accounting/entry_references.h"

#include <cstdio>

#include "foundation/measurement_text.h"
#include "foundation/rounding.h"

namespace valmor::accounting {
namespace {

bool IsFormulaLine(std::string_view line) {
  size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  // Leading blanks are skipped; a blank-only line is no formula.
  return first < line.size() && (line[first] == '=' || line[first] == '?');
}

// The entry number in a reference's brackets (blanks around it allowed).
std::optional<int> EntryNumberOf(std::string_view inner) {
  while (!inner.empty() && inner.front() == ' ') inner.remove_prefix(1);
  while (!inner.empty() && inner.back() == ' ') inner.remove_suffix(1);
  // At most six digits keeps number*10 inside int. For example, "[ 12 ]" gives 12, while "[1a]"
  // and "[]" give none.
  if (inner.empty() || inner.size() > 6) return std::nullopt;
  int number = 0;
  for (char c : inner) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// Calls visit(inner, number) for every reference of a formula line, with
// the text before it appended to `out` when `out` is given.
template <typename Visit>
void ForEachReference(std::string_view line, Visit visit) {
  if (!IsFormulaLine(line)) return;
  for (size_t open = line.find('['); open != std::string_view::npos;) {
    const size_t close = line.find(']', open + 1);
    // An unclosed '[' runs to the end of the line, and the callback then gets end equal to
    // line.size().
    const size_t end = close == std::string_view::npos ? line.size() : close;
    visit(open, end, EntryNumberOf(line.substr(open + 1, end - open - 1)));
    if (close == std::string_view::npos) break;
    open = line.find('[', close + 1);
  }
}

}  // namespace

std::set<int> ReferencedEntries(std::string_view line) {
  std::set<int> numbers;
  ForEachReference(line, [&](size_t, size_t, std::optional<int> number) {
    if (number) numbers.insert(*number);
  });
  return numbers;
}

std::string ReferenceValueText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", Round2(value));
  std::string s = text;
  // Rounding can leave "-0.00"; turning it into "0.00" stops a zero from being written as "(0)".
  if (s == "-0.00") s = "0.00";
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  for (char& c : s) {
    if (c == '.') c = ',';
  }
  // For example, -1.5 becomes "(-1,5)".
  return s.front() == '-' ? "(" + s + ")" : s;
}

std::optional<std::string> RenumberReferencesInLine(std::string_view line,
                                                    const EntryRenumbering& renumbering) {
  std::string out;
  size_t from = 0;
  bool changed = false;
  ForEachReference(line, [&](size_t open, size_t end, std::optional<int> number) {
    if (!number) return;
    std::string replacement;
    if (const auto value = renumbering.frozen.find(*number); value != renumbering.frozen.end()) {
      replacement = ReferenceValueText(value->second);
    } else if (renumbering.moved) {
      const int moved = renumbering.moved(*number);
      // A reference whose number does not move keeps its typed text, including its blanks.
      if (moved == *number) return;
      replacement = "[" + std::to_string(moved) + "]";
    } else {
      return;
    }
    out.append(line.substr(from, open - from));
    out += replacement;
    // The closing bracket is skipped; an unclosed reference is replaced up to the end of the line.
    from = end < line.size() ? end + 1 : end;
    changed = true;
  });
  // An unchanged line comes back as it is, without the length check.
  if (!changed) return std::string(line);
  out.append(line.substr(from));
  // Only lines that changed are checked against kMeasurementLineLength.
  if (out.size() > kMeasurementLineLength) return std::nullopt;
  return out;
}

}  // namespace valmor::accounting
