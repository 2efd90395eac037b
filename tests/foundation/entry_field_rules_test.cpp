/*
 * Checks what LeaveEntryField makes of typed text when a field is left: surrounding blanks are
 * trimmed, a default fills empty input, required and minimum-length checks set a problem, and a
 * decimals setting reformats the value as a number. The rule braces read default, required,
 * minimum length and decimals, and -1 decimals leaves the text as typed.
 */
#include "foundation/entry_field_rules.h"

#include <gtest/gtest.h>

namespace valmor {
namespace {

TEST(LeaveEntryField, AppliesTrimDefaultRequiredLengthAndDecimals) {
  struct Case {
    const char* name;
    const char* typed;
    EntryFieldRules rules;
    const char* text;
    EntryFieldProblem problem;
  };
  // A required field with a default passes, because the default fills the field before the check.
  // A minimum length applies only to non-empty text. Zero decimals round the value, so 1.234,56
  // becomes 1.235, and a decimals setting also formats the default, so 0 becomes 0,00.
  const Case cases[] = {
      {"trims blanks", "  abc \t", {}, "abc", EntryFieldProblem::kNone},
      {"empty takes default", "   ", {"D", false, 0, -1}, "D", EntryFieldProblem::kNone},
      {"required empty", " ", {"", true, 0, -1}, "", EntryFieldProblem::kEmpty},
      {"required with default", "", {"x", true, 0, -1}, "x", EntryFieldProblem::kNone},
      {"optional empty", "", {"", false, 4, -1}, "", EntryFieldProblem::kNone},
      {"too short", "ab ", {"", false, 3, -1}, "ab", EntryFieldProblem::kTooShort},
      {"long enough", "abc", {"", false, 3, -1}, "abc", EntryFieldProblem::kNone},
      // Three characters, six bytes: lengths count characters.
      {"length in characters", "äöü", {"", false, 3, -1}, "äöü", EntryFieldProblem::kNone},
      {"decimals", " 1234,5 ", {"", false, 0, 2}, "1.234,50", EntryFieldProblem::kNone},
      {"decimals of a default", "", {"0", false, 0, 2}, "0,00", EntryFieldProblem::kNone},
      {"no decimals", "1.234,56", {"", false, 0, 0}, "1.235", EntryFieldProblem::kNone},
      {"plain text untouched", "1234,5", {}, "1234,5", EntryFieldProblem::kNone},
  };
  for (const Case& c : cases) {
    const EntryFieldOutcome outcome = LeaveEntryField(c.typed, c.rules);
    EXPECT_EQ(outcome.text, c.text) << c.name;
    EXPECT_EQ(outcome.problem, c.problem) << c.name;
  }
}

// The messages are fixed Italian strings, and kNone maps to an empty string rather than a null
// pointer.
TEST(LeaveEntryField, ProblemMessagesAreTheFieldLibrarysOwn) {
  EXPECT_STREQ(EntryFieldProblemMessage(EntryFieldProblem::kEmpty),
               "Un valore deve essere inserito");
  EXPECT_STREQ(EntryFieldProblemMessage(EntryFieldProblem::kTooShort),
               "Il campo deve essere riempito");
  EXPECT_STREQ(EntryFieldProblemMessage(EntryFieldProblem::kNone), "");
}

}  // namespace
}  // namespace valmor
