// valmor-cli settings: the working folders as the program resolves them.
#include <filesystem>
#include <iostream>

#include "command.h"
#include "program_folder.h"
#include "platform/profile/user_settings.h"
#include "shell/settings.h"
#include "shell/startup.h"

namespace valmor::cli {
namespace {

int RunSettings(const std::vector<std::string>& args) {
  std::filesystem::path programFolder = ExecutableFolder();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--program-dir" && i + 1 < args.size()) {
      programFolder = std::filesystem::absolute(args[++i]).lexically_normal();
    } else {
      std::cerr << "valmor-cli settings: unknown argument '" << args[i] << "'\n";
      return kUsage;
    }
  }
  const auto env = shell::CurrentEnvironment(programFolder);
  const auto settingsFile = shell::SettingsFilePath(programFolder);
  // Start-up runs on a copy of the settings: printing the folders changes no file.
  auto ini = ProfileFile::FromText(ProfileFile(settingsFile).ToBytes());
  UserSettings user;
  const auto start = shell::ReadStartupSettings(env, ini, user);
  const auto folders = shell::ResolveStartupFolders(env, ini, start.ui.fixedFolders, user);
  const auto& ui = start.ui;
  const bool firstRun = start.firstRun;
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

const CliCommand kSettings("settings",
                           "settings [--program-dir DIR]\n"
                           "      print the working folders as the program resolves them",
                           RunSettings);

}  // namespace
}  // namespace valmor::cli
