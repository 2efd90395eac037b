// valmor-cli tree: the project tree as the main window shows it, one node
// per line, indented by depth, caption and node code separated by a tab.
#include <filesystem>
#include <iostream>

#include "command.h"
#include "common_options.h"
#include "foundation/bilingual.h"
#include "platform/files/local_paths.h"
#include "platform/interaction/console_interaction.h"
#include "platform/profile/user_settings.h"
#include "shell/project_nodes.h"
#include "shell/store_project_stores.h"

namespace valmor::cli {
namespace {

constexpr const char* kUsageText =
    "tree PROJECTDIR\n"
    "      the project tree as the main window shows it (caption TAB node code)";

// Writes each node, then its children one level deeper; every level indents by two spaces, so a
// grandchild starts after four.
void Print(const std::vector<shell::TreeNode>& nodes, int depth) {
  for (const auto& node : nodes) {
    std::cout << std::string(depth * 2, ' ') << node.caption << "\t" << node.code << "\n";
    Print(node.children, depth + 1);
  }
}

int RunTree(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, "tree", kUsageText)) return kUsage;
  if (args.size() != 1 || args[0].starts_with("--")) {
    return ReportUsage("tree",
                       args.empty() ? MissingProjectFolder() : UnexpectedArgument(args.back()),
                       kUsageText);
  }
  const std::string& folder = args[0];
  const Language language = options.language;
  // The working folders as the program finds them, on a copy of the settings.
  UserSettings user;
  TextPair error;
  // Resolved on a fresh UserSettings, so the program's own folder choice is followed without
  // changing stored settings.
  const auto resolved = ResolveWorkingFolders(options, user, error);
  if (!resolved) {
    std::cerr << "valmor-cli tree: " << UiText(error) << "\n";
    return kFailure;
  }
  shell::AppState state;
  state.folders = resolved->folders;
  ConsoleInteraction ui(std::cout, std::cerr);
  shell::StoreSet storeSet(ui);
  // The stores are made read-only before a project opens, so opening for the listing writes
  // nothing.
  storeSet.ReadOnly();
  shell::StoreProjectStores stores(storeSet);
  shell::Description record;
  shell::ProjectSession session{state, record, stores, ui, files::HomeFolder(), {}, true};
  // A trailing separator is dropped before the path is made absolute and normalised, so "proj/"
  // and "proj" from the same folder name the same project.
  const std::string chosen = std::filesystem::absolute(files::WithoutTrailingSeparator(folder))
                                 .lexically_normal()
                                 .string();
  if (!shell::OpenProject(session, chosen)) {
    // The hint is empty unless the project's standard-text archive is missing from the texts
    // folder; it comes before the error line.
    std::cerr << TextsFolderHint(state.folders, record.stndtext)
              << "valmor-cli tree: " << UiText(shell::OpeningFailedMessage()) << "\n";
    return kFailure;
  }
  Print(shell::BuildOpenProjectTree(session, language), 0);
  // The tree is built and printed while the project is open; it is closed only afterwards.
  shell::CloseProject(session);
  return kOk;
}

const CliCommand kTree("tree", kUsageText, RunTree);

}  // namespace
}  // namespace valmor::cli
