/*
 * Runs the window-free start-up steps: it captures the process folders, reads the settings
 * (migrating them in normal mode only), resolves the working folders for the mode and reports
 * missing folders. ReadStartupSettings must run before ResolveStartupFolders, because the
 * migration writes the "32" keys that ResolveFolders reads.
 */
#include "shell/startup.h"

#include "platform/files/local_paths.h"
#include "shell/settings.h"

namespace valmor::shell {

StartupEnvironment CurrentEnvironment(const std::filesystem::path& programFolder) {
  return {files::WithTrailingSeparator(programFolder.string()), files::HomeFolder(),
          files::TempFolder(), files::UserDocumentsFolder()};
}

StartupSettings ReadStartupSettings(const StartupEnvironment& env, ProfileFile& valmorIni,
                                    const UserSettings& user) {
  StartupSettings result;
  result.settingsFile = valmorIni.Path();
  result.ui = ReadUiSettings(user.Registry());
  // In fixed-folders mode the migration is skipped and firstRun stays false.
  if (!result.ui.fixedFolders) result.firstRun = MigrateSettings(valmorIni, env.programFolder);
  return result;
}

WorkingFolders ResolveStartupFolders(const StartupEnvironment& env, const ProfileFile& valmorIni,
                                     bool fixedFolders, UserSettings& user) {
  WorkingFolders folders =
      fixedFolders ? ResolveFixedFolders(valmorIni, env.programFolder, env.userDocumentsFolder,
                                         env.homeFolder, env.tempFolder)
                   : ResolveFolders(valmorIni, env.programFolder, env.homeFolder, env.tempFolder);
  // Neither resolver fills settingsFile, so it is set here.
  folders.settingsFile = valmorIni.Path().string();
  // This needs the resolved projects folder, so it must follow folder resolution.
  if (fixedFolders) user.UseFixedFoldersFile(folders.projectsFolder);
  return folders;
}

bool FoldersMissing(const WorkingFolders& folders) { return !WorkingFoldersExist(folders); }

}  // namespace valmor::shell
