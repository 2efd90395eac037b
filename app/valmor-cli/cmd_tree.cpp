// valmor-cli tree: the project tree as the main window shows it, one node
// per line, indented by depth, caption and node code separated by a tab.
#include <filesystem>
#include <iostream>

#include "command.h"
#include "program_folder.h"
#include "foundation/bilingual.h"
#include "platform/files/local_paths.h"
#include "platform/interaction/console_interaction.h"
#include "platform/profile/user_settings.h"
#include "shell/project_nodes.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/store_project_stores.h"

namespace valmor::cli {
namespace {

constexpr const char* kUsageLine =
    "usage: valmor-cli tree PROJECTDIR [--lang de|it] [--texts DIR] [--projects DIR]";

void Print(const std::vector<shell::TreeNode>& nodes, int depth) {
  for (const auto& node : nodes) {
    std::cout << std::string(depth * 2, ' ') << node.caption << "\t" << node.code << "\n";
    Print(node.children, depth + 1);
  }
}

int RunTree(const std::vector<std::string>& args) {
  std::string folder, texts, projects;
  Language language = Language::German;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--lang" && hasValue) {
      const std::string& lang = args[++i];
      if (lang != "de" && lang != "it") {
        std::cerr << kUsageLine << "\n";
        return kUsage;
      }
      language = lang == "it" ? Language::Italian : Language::German;
    } else if (args[i] == "--texts" && hasValue) {
      texts = args[++i];
    } else if (args[i] == "--projects" && hasValue) {
      projects = args[++i];
    } else if (args[i] == "--models" && hasValue) {
      ++i;
    } else if (folder.empty() && !args[i].starts_with("--")) {
      folder = args[i];
    } else {
      std::cerr << "valmor-cli tree: unexpected argument '" << args[i] << "'\n" << kUsageLine << "\n";
      return kUsage;
    }
  }
  if (folder.empty()) {
    std::cerr << kUsageLine << "\n";
    return kUsage;
  }
  Languages().uiLanguage = language;

  // The working folders as the program finds them, on a copy of the settings.
  const auto env = shell::CurrentEnvironment(ExecutableFolder());
  auto ini = ProfileFile::FromText(ProfileFile(shell::SettingsFilePath(ExecutableFolder())).ToBytes());
  UserSettings user;
  const auto start = shell::ReadStartupSettings(env, ini, user);
  shell::AppState state;
  state.folders = shell::ResolveStartupFolders(env, ini, start.ui.fixedFolders, user);
  if (!texts.empty()) state.folders.textsFolder = files::WithTrailingSeparator(texts);
  if (!projects.empty()) state.folders.projectsFolder = files::WithTrailingSeparator(projects);

  ConsoleInteraction ui(std::cout, std::cerr);
  shell::StoreSet storeSet(ui);
  shell::StoreProjectStores stores(storeSet);
  shell::Description record;
  shell::ProjectSession session{state, record, stores, ui, files::HomeFolder(), {}, true};
  const std::string chosen =
      std::filesystem::absolute(files::WithoutTrailingSeparator(folder)).lexically_normal().string();
  if (!shell::OpenProject(session, chosen)) {
    std::cerr << "valmor-cli tree: " << UiText(shell::OpeningFailedMessage()) << "\n";
    return kFailure;
  }
  Print(shell::BuildOpenProjectTree(session, language), 0);
  shell::CloseProject(session);
  return kOk;
}

const CliCommand kTree("tree",
                       "tree PROJECTDIR [--lang de|it] [--texts DIR] [--projects DIR]\n"
                       "      the project tree as the main window shows it (caption TAB node code)",
                       RunTree);

}  // namespace
}  // namespace valmor::cli
