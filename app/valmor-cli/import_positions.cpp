// valmor-cli import positions: positions of another variant or project
// copied into a variant, as the estimate editor's position import does.
#include <filesystem>
#include <iostream>

#include "answer_option.h"
#include "command.h"
#include "common_options.h"
#include "estimate/position_import.h"
#include "estimate/source_project_checks.h"
#include "estimate_project.h"
#include "foundation/active_code_structure.h"
#include "import_commands.h"
#include "print_args.h"
#include "shell/store_set_estimate.h"
#include "store/massen_db.h"

namespace valmor::cli {

// Shown by ReportUsage on any argument error of this command; the --no-confirm options switch
// questions off, --confirm-new switches one on.
const char* const kImportPositionsUsage =
    "import positions PROJECTDIR --variant N [--from SOURCEDIR] --source-variant M\n"
    "      [--from-code C] [--to-code C] [--source-labels L] [--label !L] [--title TEXT]\n"
    "      [--with-labels] [--no-formulas] [--confirm-new] [--no-confirm-existing]\n"
    "      [--no-confirm-project-texts] [--yes|--no]\n"
    "      positions of variant M (of SOURCEDIR, else of the same project) in a code range\n"
    "      copied into variant N, or appended to its positions of the same code; questions\n"
    "      are answered by --yes or --no, without either the first one stops the command\n"
    "      and nothing is written";

namespace {

// Filled by TakePositionsOptions: the PositionImport settings passed to ImportPositions, the
// source folder (empty meaning the same project) and the answer AnsweringInteraction is built
// with.
struct PositionsCliOptions {
  estimate::PositionImport import;
  std::string sourceFolder;
  std::optional<bool> answer;
};

// Removes its own options from args, leaving the project folder, --variant and the common options
// for OpenFromArgs; false with the reason in error.
bool TakePositionsOptions(std::vector<std::string>& args, PositionsCliOptions& o,
                          std::string& error) {
  if (!TakeAnswerOption(args, o.answer, error)) return false;
  bool missing = false;
  std::string sourceVariant;
  for (auto [name, target] :
       {std::pair{"--from", &o.sourceFolder}, {"--source-variant", &sourceVariant},
        {"--from-code", &o.import.fromCode}, {"--to-code", &o.import.toCode},
        {"--source-labels", &o.import.sourceLabels}, {"--label", &o.import.targetLabel},
        {"--title", &o.import.title}}) {
    // True only when the name was present: an absent option leaves its field empty, a name given
    // last without a value is refused.
    if (TakeValue(args, name, *target, missing) && missing) {
      return error = UnexpectedArgument(name), false;
    }
  }
  // Only the form of the number is checked here; whether the variant exists is checked after the
  // project has been opened.
  const auto variant = VariantNumber(sourceVariant);
  if (!variant) {
    return error = UiText("--source-variant fehlt oder ist falsch",
                          "--source-variant manca o è errato"),
           false;
  }
  o.import.sourceVariant = *variant;
  // --confirm-new switches its question on, while askAdd and askNewProj start true and are
  // switched off only by their --no-confirm flags.
  o.import.withLabels = TakeFlag(args, "--with-labels");
  o.import.noFormulas = TakeFlag(args, "--no-formulas");
  o.import.askCopy = TakeFlag(args, "--confirm-new");
  o.import.askAdd = !TakeFlag(args, "--no-confirm-existing");
  o.import.askNewProj = !TakeFlag(args, "--no-confirm-project-texts");
  return true;
}

// Opens SOURCEDIR beside the project; false after the reason was written.
bool OpenSource(EstimateProject& project, const std::string& folder, Interaction& ui) {
  shell::SourceProject source;
  // Made absolute against the current directory and normalised before opening, so relative paths
  // and ".." segments resolve to one folder.
  const std::string chosen =
      std::filesystem::absolute(folder).lexically_normal().string();
  if (!shell::OpenSourceProject(project.Session(), chosen, source)) return false;
  const shell::Description& record = project.Record();
  const estimate::ProjectArchives open{record.projkode, GetKeyFormat(), record.stndtext,
                                       record.sp};
  const estimate::ProjectArchives other{source.projectCode, source.keyFormat,
                                        source.standardTexts, source.specialPositions};
  // A code structure that does not fit ends the opening; a fitting one still goes through
  // WarnAboutArchives, whose result does not change the return value.
  if (!estimate::SameCodeStructure(ui, other, open)) return false;
  estimate::WarnAboutArchives(ui, other, open);
  return true;
}

}  // namespace

// Options first, then the project from the rest, the optional source in slot 1, both variants
// checked, and the import run; the source project is closed before the outcome is reported.
int RunImportPositions(const std::vector<std::string>& args) {
  const char* command = "import positions";
  std::vector<std::string> rest = args;
  PositionsCliOptions options;
  std::string error;
  if (!TakePositionsOptions(rest, options, error)) {
    return ReportUsage(command, error, kImportPositionsUsage);
  }
  EstimateArgs parsed;
  EstimateProject project(true);
  if (const int status = OpenFromArgs(rest, command, kImportPositionsUsage, parsed, project);
      status >= 0) {
    return status;
  }
  AnsweringInteraction answering(project.Ui(), command, options.answer);
  shell::EstimateStores& stores = project.Stores().Estimate();
  const bool fromProject = !options.sourceFolder.empty();
  if (fromProject) {
    if (!OpenSource(project, options.sourceFolder, answering)) {
      std::cerr << "valmor-cli " << command << ": "
                << UiText("Das Quellprojekt kann nicht geöffnet werden",
                          "Il progetto sorgente non può essere aperto")
                << "\n";
      return kFailure;
    }
  }
  // Slot 1 is the project opened from --from; slot 0 is the target project, so without --from the
  // source variant is one of its own.
  const int slot = fromProject ? 1 : 0;
  // The target variant is looked up in slot 0, the source variant in its slot; either above the
  // highest variant there is refused unless it is the base price list, e.g. with variants up to 3,
  // --variant 5 fails.
  for (const auto [variant, inSlot] :
       {std::pair{parsed.variant, 0}, std::pair{options.import.sourceVariant, slot}}) {
    if (variant > stores.massen.HighestVariant(inSlot) && variant != store::kBasePriceList) {
      std::cerr << "valmor-cli " << command << ": "
                << UiText("Die Variante existiert nicht", "La variante non esiste") << "\n";
      return kFailure;
    }
  }
  options.import.sourceSlot = slot;
  // Comes from --variant as parsed by OpenFromArgs, not from TakePositionsOptions.
  options.import.targetVariant = parsed.variant;
  // The callback lets the questions ask answering whether a question was left without an answer.
  estimate::InteractionQuestions questions(answering, [&answering] { return answering.Unanswered(); });
  // The stores are given answering as their interaction, so the import's messages and questions
  // pass through the same --yes or --no handling.
  const auto result = estimate::ImportPositions({stores.massen, stores.texts, answering},
                                                options.import, questions);
  // Closed before the outcome is examined, so the source session ends on failure as well.
  if (fromProject) shell::CloseSourceProject(project.Session());
  // kCompleted prints four tab-separated lines of label and count; kNothingFound succeeds
  // silently; every other outcome fails.
  switch (result.outcome) {
    case estimate::ImportOutcome::kCompleted:
      std::cout << UiText("Neue Positionen", "Voci nuove") << "\t" << result.copied << "\n"
                << UiText("Ergänzte Positionen", "Voci integrate") << "\t" << result.appended
                << "\n"
                << UiText("Übernommene Texte", "Testi copiati") << "\t" << result.texts << "\n"
                << UiText("Übergangene Positionen", "Voci saltate") << "\t" << result.skipped
                << "\n";
      return kOk;
    case estimate::ImportOutcome::kNothingFound:
      return kOk;
    default:
      return kFailure;
  }
}

}  // namespace valmor::cli
