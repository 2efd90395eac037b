// valmor-cli convert-euro: a lire project or catalogue converted to euro in
// the new layout, its unconverted files kept beside it ("_lire").
#include <filesystem>
#include <iostream>

#include "command.h"
#include "common_options.h"
#include "foundation/bilingual.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/profile/user_settings.h"
#include "question_answers.h"
#include "shell/store_project_stores.h"
#include "store/text_db.h"
#include "tools/catalogue_euro_conversion.h"
#include "tools/project_euro_conversion.h"
#include "tools/store_set_tools.h"

namespace valmor::cli {
namespace {

namespace fs = std::filesystem;

// Command name, used both for registration and as the prefix of its messages.
constexpr const char* kCommand = "convert-euro";
constexpr const char* kUsageText =
    "convert-euro PROJECTDIR|ARCHIVE.dbf [--yes|--no]\n"
    "      converts a lire project to euro, keeping its files in PROJECTDIR_lire, or a\n"
    "      catalogue (d/NAME.dbf standard texts, sp/NAME.dbf special positions, in the\n"
    "      texts folder or as a path), keeping its files as NAME_lire";

// Any name ending in ".dbf", in any case and longer than the extension alone, is a catalogue;
// anything else is taken as a project folder.
bool IsArchiveName(const std::string& target) {
  return target.size() > 4 && files::EqualsIgnoreCase(target.substr(target.size() - 4), ".dbf");
}

// The catalogue file named: as given, else within the texts folder.
fs::path CatalogueFile(const std::string& target, const CommonOptions& options) {
  // The target is first taken relative to the current directory.
  const fs::path given = fs::absolute(target).lexically_normal();
  if (files::FileExists(given)) return files::ResolveExisting(given);
  UserSettings user;
  TextPair error;
  // When the file does not exist as given, it is looked for under the texts folder of the working
  // folders: "d/NAME.dbf" becomes TEXTS/d/NAME.dbf. If those folders cannot be resolved, the path
  // as given is returned.
  const auto resolved = ResolveWorkingFolders(options, user, error);
  if (!resolved) return given;
  return files::ResolveExisting(fs::path(resolved->folders.textsFolder) / target);
}

// Done gives success. A stop after an explicit --no also gives success, because the user declined.
// A stop with no answer given, or any other outcome, is a failure.
int Status(tools::ToolOutcome outcome, const ToolAnswers& ui) {
  if (outcome == tools::ToolOutcome::kDone) return kOk;
  if (outcome == tools::ToolOutcome::kStopped && ui.AnsweredNo() && !ui.Unanswered()) return kOk;
  return kFailure;
}

int RunConvertEuro(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, kCommand, kUsageText)) return kUsage;
  GivenAnswer answer = GivenAnswer::kNone;
  std::string error;
  // The answer option is taken only after the common options have been removed.
  if (!TakeAnswerOption(args, answer, error)) return ReportUsage(kCommand, error, kUsageText);
  // Exactly one target must remain, and it must not be an option.
  if (args.size() != 1 || args[0].starts_with("--")) {
    return ReportUsage(kCommand,
                       args.empty() ? MissingProjectFolder() : UnexpectedArgument(args.back()),
                       kUsageText);
  }
  ToolAnswers ui(answer);
  // The store set asks its questions through ui, so they also get the --yes/--no answer.
  shell::StoreSet storeSet(ui);
  tools::ToolStores stores = tools::ToolStoresOf(storeSet);

  if (!IsArchiveName(args[0])) {
    // The trailing separator is removed so that the path's last component is the project folder's
    // own name.
    const fs::path project = fs::absolute(files::WithoutTrailingSeparator(args[0])).lexically_normal();
    return Status(tools::ConvertProjectToEuro(project, stores, ui).outcome, ui);
  }
  const fs::path file = CatalogueFile(args[0], options);
  // The folder directly holding the file decides the kind: "d" is standard texts, "sp" is special
  // positions, and any other folder is refused.
  const std::string folder = file.parent_path().filename().string();
  const bool standard = files::EqualsIgnoreCase(folder, "d");
  if (!standard && !files::EqualsIgnoreCase(folder, "sp")) {
    return ReportUsage(kCommand,
                       UiText("Der Katalog muss im Ordner d oder sp eines Textordners liegen: ",
                              "Il prezzario deve trovarsi nella cartella d o sp di una cartella "
                              "testi: ") +
                           file.string(),
                       kUsageText);
  }
  // The parent of the d or sp folder is the texts folder, and it is set on the text store before
  // converting.
  const fs::path textsFolder = file.parent_path().parent_path();
  stores.texts.SetTextsFolder(textsFolder);
  return Status(tools::ConvertCatalogueToEuro(
                    textsFolder, file.stem().string(),
                    standard ? store::TextKind::kStandard : store::TextKind::kSpecial, stores, ui),
                ui);
}

const CliCommand kConvertEuro(kCommand, kUsageText, RunConvertEuro);

}  // namespace
}  // namespace valmor::cli
