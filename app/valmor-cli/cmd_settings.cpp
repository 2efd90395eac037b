// valmor-cli settings: the working folders as the program resolves them.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "command.h"
#include "platform/files/local_paths.h"
#include "platform/profile/user_settings.h"
#include "shell/settings.h"
#include "shell/ui_settings.h"

namespace valmor::cli {
namespace {

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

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
  const std::string program = files::WithTrailingSeparator(programFolder.string());
  const auto settingsFile = shell::SettingsFilePath(programFolder);
  // Migration runs on a copy: printing the folders changes no file.
  auto ini = ProfileFile::FromText(ProfileFile(settingsFile).ToBytes());
  const bool firstRun = shell::MigrateSettings(ini, program);
  const UserSettings user;
  const auto ui = shell::ReadUiSettings(user.Registry());
  const auto folders =
      ui.fixedFolders ? shell::ResolveFixedFolders(ini, program, files::UserDocumentsFolder(),
                                                   files::HomeFolder(), files::TempFolder())
                      : shell::ResolveFolders(ini, program, files::HomeFolder(), files::TempFolder());
  std::cout << "settings file\t" << settingsFile.string() << "\n"
            << "user settings\t" << UserSettingsPath().string() << "\n"
            << "fixed folders\t" << (ui.fixedFolders ? "yes" : "no") << "\n"
            << "first run\t" << (firstRun && !ui.fixedFolders ? "yes" : "no") << "\n"
            << "program\t" << folders.programFolder << "\n"
            << "program files\t" << folders.programFilesFolder << "\n"
            << "projects\t" << folders.projectsFolder << "\n"
            << "texts\t" << folders.textsFolder << "\n"
            << "models\t" << folders.modelsFolder << "\n"
            << "output document\t" << folders.outputDocument << "\n"
            << "folders exist\t" << (shell::WorkingFoldersExist(folders) ? "yes" : "no") << "\n";
  return kOk;
}

const CliCommand kSettings("settings",
                           "settings [--program-dir DIR]\n"
                           "      print the working folders as the program resolves them",
                           RunSettings);

}  // namespace
}  // namespace valmor::cli
