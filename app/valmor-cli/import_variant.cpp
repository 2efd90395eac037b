// valmor-cli import variant: an exchange file read into a variant.
#include <iostream>

#include "answer_option.h"
#include "command.h"
#include "common_options.h"
#include "estimate_project.h"
#include "import_commands.h"
#include "interchange/variant_exchange.h"
#include "print_args.h"
#include "shell/store_set_estimate.h"

namespace valmor::cli {

// Shown by ReportUsage on any argument error of this command.
const char* const kImportVariantUsage =
    "import variant PROJECTDIR --variant N FILE.txt [--from CODE] [--to CODE] [--label L]\n"
    "      [--title TEXT] [--replace] [--confirm-new] [--no-confirm-existing] [--yes|--no]\n"
    "      positions of a text file into the variant: new ones inserted, existing ones\n"
    "      extended (--replace: replaced); questions about existing (and with --confirm-new\n"
    "      new) positions are answered by --yes or --no";

namespace {

// Options that take a value, the common ones included: their values are
// not the file's name.
bool TakesValue(const std::string& arg) {
  // Every option listed here has its next argument skipped when TakeFileName looks for FILE, so a
  // value such as "--variant 2" is not counted as positional.
  for (const char* name : {"--variant", "--lang", "--program-dir", "--texts", "--projects",
                           "--models"}) {
    if (arg == name) return true;
  }
  return false;
}

// Takes FILE, the second argument that is neither an option nor the value
// of one, out of `args`.
bool TakeFileName(std::vector<std::string>& args, std::string& file) {
  // The first positional is the project folder, the second the file; in "PROJ --variant 2
  // data.txt" the "2" is skipped and data.txt is taken out. Only the first two positionals are
  // looked at.
  int positional = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (TakesValue(args[i])) {
      ++i;
    } else if (!args[i].starts_with("--") && ++positional == 2) {
      file = args[i];
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  }
  return false;
}

// Filled by TakeImportOptions: the import settings, the exchange file's name and the answer
// AnsweringInteraction is built with.
struct ImportCliOptions {
  interchange::TVariantImportOptions import;
  std::string file;
  std::optional<bool> answer;
};

// The value options and flags are removed before TakeFileName counts positionals, so their values
// cannot be taken for the file.
bool TakeImportOptions(std::vector<std::string>& args, ImportCliOptions& o, std::string& error) {
  if (!TakeAnswerOption(args, o.answer, error)) return false;
  bool missing = false;
  for (auto [name, target] :
       {std::pair{"--from", &o.import.range.from}, {"--to", &o.import.range.to},
        {"--label", &o.import.targetLabel}, {"--title", &o.import.title}}) {
    if (TakeValue(args, name, *target, missing) && missing) {
      return error = UnexpectedArgument(name), false;
    }
  }
  o.import.replaceExisting = TakeFlag(args, "--replace");
  o.import.confirmNew = TakeFlag(args, "--confirm-new");
  // Existing positions are asked about unless --no-confirm-existing was given; new ones only with
  // --confirm-new.
  o.import.confirmExisting = !TakeFlag(args, "--no-confirm-existing");
  if (!TakeFileName(args, o.file)) {
    return error = UiText("Die Datei fehlt", "Manca il file"), false;
  }
  return true;
}

// The import's questions answered by the command's --yes / --no.
class CliImportDialog : public interchange::TVariantImportDialog {
 public:
  explicit CliImportDialog(AnsweringInteraction& answering) : answering_(answering) {}
  // An answer that is not there calls the import off; otherwise yes or no is passed on.
  interchange::TImportAnswer Ask(const std::string& question) override {
    const auto answer = answering_.Answer(question);
    if (!answer) return interchange::TImportAnswer::kCallOff;
    return *answer ? interchange::TImportAnswer::kYes : interchange::TImportAnswer::kNo;
  }

 private:
  AnsweringInteraction& answering_;
};

}  // namespace

int RunImportVariant(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  ImportCliOptions options;
  std::string error;
  if (!TakeImportOptions(rest, options, error)) {
    return ReportUsage("import variant", error, kImportVariantUsage);
  }
  EstimateArgs parsed;
  EstimateProject project(true);
  if (const int status =
          OpenFromArgs(rest, "import variant", kImportVariantUsage, parsed, project);
      status >= 0) {
    return status;
  }
  // Built on the project's console and installed with SetUi, so the project's own interaction goes
  // through the answering wrapper as well.
  AnsweringInteraction answering(project.Console(), "import variant", options.answer);
  project.SetUi(answering);
  store::TMassenDB& massen = project.Stores().Estimate().massen;
  // Variant 25 passes whatever the highest variant is; any other number above HighestVariant(0) is
  // refused.
  if (parsed.variant > massen.HighestVariant(0) && parsed.variant != 25) {
    std::cerr << "valmor-cli import variant: "
              << UiText("Die Variante existiert nicht", "La variante non esiste") << "\n";
    return kFailure;
  }
  options.import.variant = parsed.variant;
  CliImportDialog dialog(answering);
  const auto result =
      interchange::ImportVariantFile(massen, options.file, options.import, dialog, answering);
  // An interrupted import still ends with kOk; every outcome besides kCompleted and kInterrupted
  // is a failure.
  switch (result.outcome) {
    case interchange::TImportOutcome::kCompleted:
    case interchange::TImportOutcome::kInterrupted:
      return kOk;
    default:
      return kFailure;
  }
}

}  // namespace valmor::cli
