#pragma once
// The window-free part of start-up, in the order the main window runs it:
// the settings file, fixed-folders mode, migration and first-run check, the
// user-interface settings and the working folders. The main window shows the
// first-run folder dialog, applies the language, and starts the folder check
// timer when FoldersMissing().
#include <filesystem>
#include <string>

#include "platform/profile/profile_file.h"
#include "platform/profile/user_settings.h"
#include "shell/app_state.h"
#include "shell/ui_settings.h"

namespace valmor::shell {

// Where the program runs: local folders with trailing "/".
struct StartupEnvironment {
  std::string programFolder;
  std::string homeFolder;
  std::string tempFolder;
  std::string userDocumentsFolder;
};
// The environment of this process for a program in `programFolder`.
StartupEnvironment CurrentEnvironment(const std::filesystem::path& programFolder);

struct StartupSettings {
  std::filesystem::path settingsFile;  // the "valmor.ini" in use
  UiSettings ui;
  // Neither "projekt32" nor "projekt" was stored (never in fixed-folders
  // mode): show the folder dialog in German before going on; abandoning it
  // ends the program with ProgramEndsWarning().
  bool firstRun = false;
};

// Locates "valmor.ini", reads "fix", migrates the older keys (normal mode
// only) and reads the user-interface settings.
StartupSettings ReadStartupSettings(const StartupEnvironment& env, ProfileFile& valmorIni,
                                    const UserSettings& user);

// The working folders for the mode; in fixed-folders mode the option sets of
// `user` move to the projects folder's file.
WorkingFolders ResolveStartupFolders(const StartupEnvironment& env, const ProfileFile& valmorIni,
                                     bool fixedFolders, UserSettings& user);

// Start-up's last step: true when a working folder is missing and the error
// FoldersNotSetError() must be shown before the folder dialog.
bool FoldersMissing(const WorkingFolders& folders);

}  // namespace valmor::shell
