// valmor-cli import book: entries of another measurement book (of the same
// or another project) appended to a book, as the book editor's import does.
#include <filesystem>
#include <iostream>

#include "accounting/book_entries_import.h"
#include "answer_option.h"
#include "command.h"
#include "common_options.h"
#include "estimate/source_project_checks.h"
#include "estimate_project.h"
#include "foundation/active_code_structure.h"
#include "foundation/dates.h"
#include "import_commands.h"
#include "print_args.h"
#include "shell/store_set_accounting.h"
#include "shell/store_set_estimate.h"

namespace valmor::cli {

// Shown by ReportUsage on any argument error of this command; the book numbers it accepts for S
// and B are 1 to 25.
const char* const kImportBookUsage =
    "import book PROJECTDIR --statement S [--from SOURCEDIR] --source-statement B\n"
    "      [--first N] [--last N] [--date DD.MM.YYYY] [--confirm] [--yes|--no]\n"
    "      entries N to the last (default: every entry) of measurement book B (of SOURCEDIR,\n"
    "      else of the same project) appended to book S with the date (default: the date of\n"
    "      book S's newest entry); references to other entries become their values; with\n"
    "      --confirm each entry is asked about and answered by --yes or --no";

namespace {

// Filled by TakeBookOptions: the settings handed on to ImportBookEntries, the target book S, the
// source folder (empty meaning the same project) and the answer that AnsweringInteraction is built
// with.
struct BookCliOptions {
  accounting::BookEntriesImport import;
  int statement = 0;
  std::string sourceFolder;
  std::optional<bool> answer;
};

// Accepts only one to four decimal digits, so no sign, space or overflow can reach std::stoi;
// "0025" gives 25, while "-1" or "12345" give nothing. Range checks are left to the callers.
std::optional<int> Number(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(text);
}

// Removes the command's own options from args, so that only what OpenFromArgs understands remains;
// false with the reason in error.
bool TakeBookOptions(std::vector<std::string>& args, BookCliOptions& o, std::string& error) {
  if (!TakeAnswerOption(args, o.answer, error)) return false;
  o.statement = TakeStatement(args);
  // TakeStatement gives 0 when --statement is absent and -1 when its value is outside 1 to 25;
  // both cases end here.
  if (o.statement <= 0) {
    return error = UiText("--statement fehlt oder ist falsch", "--statement manca o è errato"),
           false;
  }
  bool missing = false;
  std::string source, first, last, date;
  for (auto [name, target] : {std::pair{"--from", &o.sourceFolder}, {"--source-statement", &source},
                              {"--first", &first}, {"--last", &last}, {"--date", &date}}) {
    // TakeValue is true only when the name was present, so an absent option leaves its string
    // empty, while a name given last without a value is refused.
    if (TakeValue(args, name, *target, missing) && missing) {
      return error = UnexpectedArgument(name), false;
    }
  }
  // An absent --source-statement leaves source empty, which Number rejects, so the option is
  // required; "26" parses but fails the 1 to 25 check.
  const auto book = Number(source);
  if (!book || *book < 1 || *book > 25) {
    return error = UiText("--source-statement fehlt oder ist falsch",
                          "--source-statement manca o è errato"),
           false;
  }
  o.import.sourceBook = *book;
  // Without --first or --last, from and to keep the values BookEntriesImport starts with; given
  // numbers are not range-checked here.
  for (auto [text, target] : {std::pair{&first, &o.import.from}, {&last, &o.import.to}}) {
    if (text->empty()) continue;
    const auto number = Number(*text);
    if (!number) return error = UnexpectedArgument(*text), false;
    *target = *number;
  }
  if (!date.empty()) {
    const auto parsed = ParseDate(date);
    // A date that parses but is the "none" date is refused as well, so only a real date replaces
    // the default.
    if (!parsed || parsed->IsNone()) return error = UnexpectedArgument(date), false;
    o.import.date = *parsed;
  }
  // Only switches asking on; the answers come from the AnsweringInteraction that RunImportBook
  // builds from --yes or --no.
  o.import.confirmEach = TakeFlag(args, "--confirm");
  return true;
}

// Opens SOURCEDIR beside the project; false after the reason was written.
bool OpenSource(EstimateProject& project, const std::string& folder, Interaction& ui) {
  shell::SourceProject source;
  // Made absolute against the current directory and normalised, so a relative path or one with
  // ".." segments names the source folder before it is opened.
  const std::string chosen = std::filesystem::absolute(folder).lexically_normal().string();
  if (!shell::OpenSourceProject(project.Session(), chosen, source)) return false;
  const shell::Description& record = project.Record();
  // The open project's code, key format, standard texts and special positions are set against the
  // source's; SameCodeStructure decides through ui whether the two fit, and its false ends the
  // import.
  const estimate::ProjectArchives open{record.projkode, GetKeyFormat(), record.stndtext, record.sp};
  const estimate::ProjectArchives other{source.projectCode, source.keyFormat,
                                        source.standardTexts, source.specialPositions};
  return estimate::SameCodeStructure(ui, other, open);
}

}  // namespace

// Order matters: own options first, then the project opened from the rest, the source project
// opened into slot 1, the target book checked, and the import run. Returns the usage or opening
// status, kOk or kFailure.
int RunImportBook(const std::vector<std::string>& args) {
  const char* command = "import book";
  std::vector<std::string> rest = args;
  BookCliOptions options;
  std::string error;
  if (!TakeBookOptions(rest, options, error)) return ReportUsage(command, error, kImportBookUsage);
  // The estimate arguments want a variant; the books need none.
  rest.push_back("--variant");
  rest.push_back("0");
  EstimateArgs parsed;
  EstimateProject project(true);
  // A non-negative status is the exit status to end with; a negative one means the project is open
  // and the command goes on.
  if (const int status = OpenFromArgs(rest, command, kImportBookUsage, parsed, project);
      status >= 0) {
    return status;
  }
  AnsweringInteraction answering(project.Ui(), command, options.answer);
  const bool fromProject = !options.sourceFolder.empty();
  if (fromProject && !OpenSource(project, options.sourceFolder, answering)) {
    std::cerr << "valmor-cli " << command << ": "
              << UiText("Das Quellprojekt kann nicht geöffnet werden",
                        "Il progetto sorgente non può essere aperto")
              << "\n";
    return kFailure;
  }
  // Slot 1 holds the project opened by OpenSource; slot 0 is the target project itself, so without
  // --from the entries come from its own books.
  options.import.sourceSlot = fromProject ? 1 : 0;
  shell::EstimateStores& estimate = project.Stores().Estimate();
  store::TMsbuDB& books = project.Stores().Accounting().msbu;
  // BookCount(0) counts the books of the target project; with 3 books, --statement 4 is refused
  // before anything is written.
  if (options.statement > books.BookCount(0)) {
    std::cerr << "valmor-cli " << command << ": "
              << UiText("Das Maßbuch existiert nicht", "Il libretto non esiste") << "\n";
    return kFailure;
  }
  // Refusals of the fields go to the status bar in the window: here, to
  // standard error.
  struct StatusToError : ForwardingInteraction {
    using ForwardingInteraction::ForwardingInteraction;
    // Empty texts are dropped; any other is passed to ShowError.
    void SetStatusText(const std::string& text) override {
      if (!text.empty()) ShowError(text);
    }
  } ui(answering);
  // Ties the accounting books, the estimate's quantities and texts, the forwarding ui and the
  // target book S together for ImportBookEntries.
  accounting::BookContext context{books, estimate.massen, estimate.texts, ui, options.statement};
  // The callback lets the questions ask answering whether a question was left without an answer.
  estimate::InteractionQuestions questions(ui, [&answering] { return answering.Unanswered(); });
  const auto result = accounting::ImportBookEntries(context, options.import, questions);
  // Closed before the outcome is examined, so the source session ends on failure as well as on
  // success.
  if (fromProject) shell::CloseSourceProject(project.Session());
  // kCompleted prints two tab-separated lines of label and count; kNothingFound succeeds silently;
  // every other outcome is a failure.
  switch (result.outcome) {
    case estimate::ImportOutcome::kCompleted:
      std::cout << UiText("Neue Messungen", "Registrazioni nuove") << "\t" << result.copied << "\n"
                << UiText("Übergangene Messungen", "Registrazioni saltate") << "\t"
                << result.skipped << "\n";
      return kOk;
    case estimate::ImportOutcome::kNothingFound:
      return kOk;
    default:
      return kFailure;
  }
}

}  // namespace valmor::cli
