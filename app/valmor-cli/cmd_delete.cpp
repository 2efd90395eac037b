// valmor-cli delete: a whole variant or progress statement of a project
// deleted, the later ones moved down by one.
#include <iostream>

#include "command.h"
#include "common_options.h"
#include "foundation/bilingual.h"
#include "question_answers.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"
#include "tools/statement_deletion.h"
#include "tools/store_set_tools.h"
#include "tools/variant_deletion.h"
#include "writable_project.h"

namespace valmor::cli {
namespace {

// Command name, used both for registration and as the prefix of its messages.
constexpr const char* kCommand = "delete";
constexpr const char* kUsageText =
    "delete variant PROJECTDIR --variant N [--yes|--no]\n"
    "      deletes variant N with its percentage settings; the later variants move down\n"
    "delete statement PROJECTDIR --statement S [--yes|--no]\n"
    "      deletes progress statement S (its measurement book, daywork and rental lists);\n"
    "      the later statements move down and their stored totals are named";

// Done gives success, and so does a stop after an explicit --no; a stop with no answer given, or
// any other outcome, is a failure.
int Status(tools::ToolOutcome outcome, const ToolAnswers& ui) {
  if (outcome == tools::ToolOutcome::kDone) return kOk;
  if (outcome == tools::ToolOutcome::kStopped && ui.AnsweredNo() && !ui.Unanswered()) return kOk;
  return kFailure;
}

// A statement number: 1 to the highest a stored letter holds.
std::optional<int> StatementNumber(const std::string& value) {
  // Only up to three digits pass, so stoi cannot overflow or throw. "007" reads as 7, while "-1",
  // "+1" and "12a" are rejected.
  if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int n = std::stoi(value);
  // The upper bound is the store's kMaxListNumber.
  if (n < 1 || n > store::kMaxListNumber) return std::nullopt;
  return n;
}

// Reports the message in the chosen language and yields the failure status, so callers can return
// it directly.
int Fail(const std::string& german, const std::string& italian) {
  std::cerr << "valmor-cli " << kCommand << ": " << UiText(german, italian) << "\n";
  return kFailure;
}

int DeleteVariant(const std::string& folder, int variant, const CommonOptions& options,
                  ToolAnswers& ui) {
  WritableProject project(ui);
  if (!project.Open(folder, options, kCommand)) return kFailure;
  // nextVariant is one past the last variant: with nextVariant 3, variants 0 to 2 exist and 3 is
  // refused.
  const int next = project.State().nextVariant;
  if (variant >= next) {
    const std::string n = std::to_string(variant);
    return Fail("Die Variante " + n + " gibt es nicht", "La variante " + n + " non esiste");
  }
  tools::ToolStores stores = tools::ToolStoresOf(project.Stores());
  // The count of variants is passed along so that the later variants can be moved down.
  return Status(
      tools::DeleteVariant(variant, next, project.State().projectFolder, stores.massen, ui), ui);
}

int DeleteStatement(const std::string& folder, int statement, const CommonOptions& options,
                    ToolAnswers& ui) {
  WritableProject project(ui);
  if (!project.Open(folder, options, kCommand)) return kFailure;
  tools::ToolStores stores = tools::ToolStoresOf(project.Stores());
  // Each statement has its own measurement book, so the book count is the highest statement: with
  // 4 books, statement 5 is refused.
  if (statement > stores.msbu.BookCount(0)) {
    const std::string n = std::to_string(statement);
    return Fail("Den Baufortschritt " + n + " gibt es nicht", "Il S.A.L. " + n + " non esiste");
  }
  const tools::StatementDeletion done =
      tools::DeleteStatement(statement, project.State().accountingFolder, stores, ui);
  return Status(done.outcome, ui);
}

int RunDelete(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, kCommand, kUsageText)) return kUsage;
  GivenAnswer answer = GivenAnswer::kNone;
  std::string error;
  if (!TakeAnswerOption(args, answer, error)) return ReportUsage(kCommand, error, kUsageText);
  // The form word must be the first argument left once the options are removed.
  if (args.empty() || (args[0] != "variant" && args[0] != "statement")) {
    return ReportUsage(kCommand,
                       UiText("variant oder statement erwartet", "atteso variant o statement"),
                       kUsageText);
  }
  const bool variantForm = args[0] == "variant";
  // Removed so that the loop below sees only the folder and the number option.
  args.erase(args.begin());
  ToolAnswers ui(answer);
  const char* option = variantForm ? "--variant" : "--statement";
  std::string folder;
  std::optional<int> number;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == option && i + 1 < args.size()) {
      const std::string& value = args[++i];
      // The value is checked by the form's own parser; a repeated option replaces the earlier
      // number.
      number = variantForm ? VariantNumber(value) : StatementNumber(value);
      if (!number) {
        return ReportUsage(kCommand,
                           variantForm ? VariantRangeError()
                                       : UiText("--statement verlangt eine Zahl von 1 bis 190",
                                                "--statement richiede un numero da 1 a 190"),
                           kUsageText);
      }
    } else if (folder.empty() && !args[i].starts_with("--")) {
      folder = args[i];
    } else {
      return ReportUsage(kCommand, UnexpectedArgument(args[i]), kUsageText);
    }
  }
  if (folder.empty()) return ReportUsage(kCommand, MissingProjectFolder(), kUsageText);
  // The number option is required in both forms; the shared parser elsewhere would allow it to be
  // missing.
  if (!number) {
    return ReportUsage(kCommand, UiText(std::string(option) + " fehlt", "Manca " + std::string(option)),
                       kUsageText);
  }
  return variantForm ? DeleteVariant(folder, *number, options, ui)
                     : DeleteStatement(folder, *number, options, ui);
}

const CliCommand kDelete(kCommand, kUsageText, RunDelete);

}  // namespace
}  // namespace valmor::cli
