#pragma once
// The references "[n]" of a book entry's formula lines name other entries
// of the same book by number. When entries are inserted or deleted the
// numbers move; these routines carry the references along so that no
// entry's quantity changes.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace valmor::accounting {

struct EntryRenumbering {
  // The new number of an entry that keeps existing (old number in).
  std::function<int(int)> moved;
  // Entries that go away: a reference to one becomes its value.
  std::map<int, double> frozen;
};

// The entry numbers a formula ("=" or "?") line refers to; none for other lines.
std::set<int> ReferencedEntries(std::string_view line);

// The line with its references rewritten; empty when the line would become
// longer than a line is kept (66 characters). Other lines come back as
// they are.
std::optional<std::string> RenumberReferencesInLine(std::string_view line,
                                                    const EntryRenumbering& renumbering);

// A value written in place of a reference: decimal comma, no thousands
// separators, no trailing zeros; a negative value in parentheses so that it
// reads as one operand wherever it stands.
std::string ReferenceValueText(double value);

}  // namespace valmor::accounting
