// valmor-cli workspace init: a ready workspace for a newcomer.
#include <filesystem>
#include <iostream>

#include "command.h"
#include "common_options.h"
#include "platform/files/local_paths.h"
#include "shell/workspace.h"

namespace valmor::cli {
namespace {

// Usage for ReportUsage; --program-dir is one of the common options and is read from
// CommonOptions, not here.
constexpr const char* kUsageText =
    "workspace init --program-dir DIR [--home DIR]\n"
    "      create HOME/valmor32 and a valmor.ini naming it, unless folders are configured";

int RunWorkspace(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, "workspace", kUsageText)) return kUsage;
  // The first word left after the common options must be "init"; without it nothing else is looked
  // at.
  if (args.empty() || args[0] != "init") {
    return ReportUsage("workspace", UiText("Nur \"init\" ist möglich", "Solo \"init\" è possibile"),
                       kUsageText);
  }
  std::string home = files::HomeFolder();
  // After "init" only "--home DIR" is accepted; a later --home replaces an earlier one, and a
  // --home with no value, like any other word, is a usage error.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--home" && i + 1 < args.size()) {
      home = args[++i];
    } else {
      return ReportUsage("workspace", UnexpectedArgument(args[i]), kUsageText);
    }
  }
  const std::string& programDir = options.programDir;
  if (programDir.empty()) {
    return ReportUsage("workspace", UiText("--program-dir fehlt", "Manca --program-dir"),
                       kUsageText);
  }
  // The program folder is also normalised; the home folder is only made absolute.
  const auto programFolder = std::filesystem::absolute(programDir).lexically_normal();
  const auto result = shell::InitWorkspace(programFolder, std::filesystem::absolute(home));
  // Only Failed reaches the error line after the switch; the other two outcomes end with success.
  switch (result.outcome) {
    case shell::WorkspaceInitResult::Outcome::AlreadyConfigured:
      std::cout << "Folders already configured in " << result.settingsFile.string()
                << "; nothing changed.\n";
      return kOk;
    case shell::WorkspaceInitResult::Outcome::Created:
      for (const auto& folder : result.createdFolders) std::cout << "created\t" << folder << "\n";
      // A non-empty sampleSetAside names an earlier incomplete sample that was kept aside rather
      // than reused.
      if (!result.sampleSetAside.empty()) {
        std::cout << "kept\t" << result.sampleSetAside << " (incomplete earlier sample)\n";
      }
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

const CliCommand kWorkspace("workspace", kUsageText, RunWorkspace);

}  // namespace
}  // namespace valmor::cli
