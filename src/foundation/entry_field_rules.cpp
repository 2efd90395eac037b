/*
 * Applies the focus-leave rules of an entry field to its text and maps each problem to its
 * status-bar message. LeaveEntryField trims, substitutes the default, then checks emptiness and
 * length before the numeric rewrite, stopping at the first problem.
 */
#include "foundation/entry_field_rules.h"

#include "foundation/formatting.h"

namespace valmor {

namespace {

// Only these four count as blank; other control characters stay in the text.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Characters of a UTF-8 text: every byte that does not continue a sequence.
int CharacterCount(std::string_view text) {
  int count = 0;
  for (unsigned char c : text) {
    // Bytes of the form 10xxxxxx continue a sequence, so "è" (two bytes) counts as one character.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

const char* EntryFieldProblemMessage(EntryFieldProblem problem) {
  switch (problem) {
    case EntryFieldProblem::kEmpty:
      return "Un valore deve essere inserito";
    case EntryFieldProblem::kTooShort:
      return "Il campo deve essere riempito";
    case EntryFieldProblem::kNone:
      break;
  }
  // kNone and any value outside the enum end here.
  return "";
}

EntryFieldOutcome LeaveEntryField(std::string_view typed, const EntryFieldRules& rules) {
  EntryFieldOutcome outcome;
  outcome.text = std::string(Trimmed(typed));
  if (outcome.text.empty()) outcome.text = rules.defaultText;
  // Reached when both the text and the default are empty; a field that is not required accepts
  // this with no problem.
  if (outcome.text.empty()) {
    if (rules.required) outcome.problem = EntryFieldProblem::kEmpty;
    return outcome;
  }
  // The length test also applies to a substituted default, which is not trimmed.
  if (rules.requiredLength > 0 && CharacterCount(outcome.text) < rules.requiredLength) {
    outcome.problem = EntryFieldProblem::kTooShort;
    return outcome;
  }
  // Runs only on text that passed both checks, so a too-short field keeps its text as typed.
  if (rules.decimals >= 0) outcome.text = FormatNumber(ParseAmount(outcome.text), rules.decimals);
  return outcome;
}

}  // namespace valmor
