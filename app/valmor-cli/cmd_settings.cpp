// valmor-cli settings: the working folders as the program resolves them.
#include <iostream>

#include "command.h"
#include "common_options.h"
#include "platform/profile/user_settings.h"

namespace valmor::cli {
namespace {

constexpr const char* kUsageText =
    "settings\n"
    "      print the working folders as the program resolves them (with the folders\n"
    "      the options give)";

// Takes no arguments of its own: anything left after the common options is rejected, starting with
// the first of them.
int RunSettings(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  CommonOptions options;
  if (!TakeCommonOptions(args, options, "settings", kUsageText)) return kUsage;
  if (!args.empty()) return ReportUsage("settings", UnexpectedArgument(args[0]), kUsageText);
  // Start-up runs on a copy of the settings: printing the folders changes no file.
  UserSettings user;
  TextPair error;
  // On success the result holds the start-up data and the resolved folders; on failure error holds
  // the bilingual message.
  const auto resolved = ResolveWorkingFolders(options, user, error);
  if (!resolved) {
    std::cerr << "valmor-cli settings: " << UiText(error) << "\n";
    return kFailure;
  }
  const auto& [start, folders] = *resolved;
  const auto& settingsFile = start.settingsFile;
  const auto& ui = start.ui;
  const bool firstRun = start.firstRun;
  // One "name<TAB>value" line per item. The last line says yes only when FoldersMissing finds none
  // of the folders missing.
  std::cout << "settings file\t" << settingsFile.string() << "\n"
            << "user settings\t" << UserSettingsPath().string() << "\n"
            << "fixed folders\t" << (ui.fixedFolders ? "yes" : "no") << "\n"
            << "first run\t" << (firstRun ? "yes" : "no") << "\n"
            << "program\t" << folders.programFolder << "\n"
            << "program files\t" << folders.programFilesFolder << "\n"
            << "projects\t" << folders.projectsFolder << "\n"
            << "texts\t" << folders.textsFolder << "\n"
            << "models\t" << folders.modelsFolder << "\n"
            << "output document\t" << folders.outputDocument << "\n"
            << "folders exist\t" << (shell::FoldersMissing(folders) ? "no" : "yes") << "\n";
  return kOk;
}

const CliCommand kSettings("settings", kUsageText, RunSettings);

}  // namespace
}  // namespace valmor::cli
