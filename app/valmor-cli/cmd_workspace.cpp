// valmor-cli workspace init: a ready workspace for a newcomer.
#include <filesystem>
#include <iostream>

#include "command.h"
#include "platform/files/local_paths.h"
#include "shell/workspace.h"

namespace valmor::cli {
namespace {

int RunWorkspace(const std::vector<std::string>& args) {
  if (args.empty() || args[0] != "init") {
    std::cerr << "usage: valmor-cli workspace init --program-dir DIR [--home DIR]\n";
    return kUsage;
  }
  std::string programDir, home = files::HomeFolder();
  for (std::size_t i = 1; i < args.size(); ++i) {
    if ((args[i] == "--program-dir" || args[i] == "--home") && i + 1 < args.size()) {
      (args[i] == "--home" ? home : programDir) = args[i + 1];
      ++i;
    } else {
      std::cerr << "valmor-cli workspace: unknown argument '" << args[i] << "'\n";
      return kUsage;
    }
  }
  if (programDir.empty()) {
    std::cerr << "valmor-cli workspace: --program-dir is required\n";
    return kUsage;
  }
  const auto programFolder = std::filesystem::absolute(programDir).lexically_normal();
  const auto result = shell::InitWorkspace(programFolder, std::filesystem::absolute(home));
  switch (result.outcome) {
    case shell::WorkspaceInitResult::Outcome::AlreadyConfigured:
      std::cout << "Folders already configured in " << result.settingsFile.string()
                << "; nothing changed.\n";
      return kOk;
    case shell::WorkspaceInitResult::Outcome::Created:
      for (const auto& folder : result.createdFolders) std::cout << "created\t" << folder << "\n";
      if (!result.sampleProject.empty()) std::cout << "sample\t" << result.sampleProject << "\n";
      std::cout << "Workspace " << result.workspace.string() << " written to "
                << result.settingsFile.string() << ".\n";
      return kOk;
    case shell::WorkspaceInitResult::Outcome::Failed:
      break;
  }
  std::cerr << "valmor-cli workspace: " << result.error << "\n";
  return kFailure;
}

const CliCommand kWorkspace(
    "workspace",
    "workspace init --program-dir DIR [--home DIR]\n"
    "      create HOME/valmor32 and a valmor.ini naming it, unless folders are configured",
    RunWorkspace);

}  // namespace
}  // namespace valmor::cli
