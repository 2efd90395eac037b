#pragma once
// What happens to an entry field's text when the focus leaves it: the text
// is trimmed, an empty text takes the field's default, a required field
// must not stay empty, a field with a required length must be filled to it,
// and a numeric field is rewritten with its number of decimals.
#include <string>
#include <string_view>

namespace valmor {

struct EntryFieldRules {
  std::string defaultText;  // taken by an empty field
  bool required = false;    // an empty field is an error
  int requiredLength = 0;   // fewer characters than this is an error (0: none)
  int decimals = -1;        // >= 0: numeric field shown with that many decimals
};

enum class EntryFieldProblem { kNone, kEmpty, kTooShort };

struct EntryFieldOutcome {
  std::string text;  // what the field shows afterwards
  EntryFieldProblem problem = EntryFieldProblem::kNone;
};

// The status-bar message of a problem (the field library's texts are
// Italian in both dialogue languages); empty for kNone.
const char* EntryFieldProblemMessage(EntryFieldProblem problem);

// Applies the leave rules to the UTF-8 text of a field. Lengths count
// characters, not bytes. A numeric field reads its text as the user's number
// (ParseAmount) and shows it again with its decimals (FormatNumber).
EntryFieldOutcome LeaveEntryField(std::string_view typed, const EntryFieldRules& rules);

}  // namespace valmor
