#pragma once
// The settings file "valmor.ini" and the working folders it names.
//
// Section "path": "projekt32" (projects), "text32" (texts), "model32"
// (models), "temp32" (work folder), "programm32" (program files); the older
// keys "projekt", "text", "programm" are read only by the migration.
#include <filesystem>
#include <string>

#include "platform/profile/profile_file.h"
#include "shell/app_state.h"

namespace valmor::shell {

inline constexpr const char* kPathSection = "path";
inline constexpr const char* kSettingsFileName = "valmor.ini";
inline constexpr const char* kOutputDocumentName = "valmor.rtf";

// Where "valmor.ini" lives: the program folder's when it is there and both
// it and the folder can be written, else the per-user settings folder's
// (which then starts as a copy of a "valmor.ini" found in the program
// folder, so nothing configured is lost). Settings saved for the first time
// thus go to the user's settings, and finding the file writes nothing into
// the program folder.
std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder);
// For a command that sets up the program folder on purpose (workspace
// init): a new "valmor.ini" in the program folder when it can be written
// there, else SettingsFilePath.
std::filesystem::path SettingsFileToCreate(const std::filesystem::path& programFolder);

// True when "valmor.ini" names a projects folder ("projekt32" or the older
// "projekt"): the user has configured the folders.
bool FoldersConfigured(const ProfileFile& valmorIni);

// Migration of the older key layout and first-run check, in this order:
// "text32" from "text" (default "c:") + "\valmor\txt"; "programm32" from
// "programm" + "\valmor\bin", else the program folder; "projekt32" from
// "projekt" + "\valmor\proj". Returns true for a first run (neither
// "projekt32" nor "projekt"): the caller shows the folder dialog in German.
bool MigrateSettings(ProfileFile& valmorIni, const std::string& programFolder);

// Folders of normal mode, as local paths with trailing "/": program files
// ("programm32", default the program folder), projects and texts ("projekt32",
// "text32", default "c:\", the home folder), output document ("temp32",
// default the temporary folder, + "valmor.rtf") and models ("model32",
// default the program-files folder). An existing folder is taken in the case
// it has on disk. A key with an empty value gives an empty folder (which the
// folder check reports) rather than the root folder.
WorkingFolders ResolveFolders(const ProfileFile& valmorIni, const std::string& programFolder,
                              const std::string& homeFolder, const std::string& tempFolder);

// Folders of fixed-folders mode: projects = documents + "valmor32/proj/"
// (its last level created when missing), texts = TextsFolderForFixedMode,
// output document = documents + "valmor32/valmor.rtf"; program files and
// models from "valmor.ini" as in normal mode.
WorkingFolders ResolveFixedFolders(const ProfileFile& valmorIni, const std::string& programFolder,
                                   const std::string& userDocumentsFolder,
                                   const std::string& homeFolder, const std::string& tempFolder);

// The program folder without a final folder named "BIN" (any case), + "txt/":
// "C:\Apps\Estimator\Bin\" gives "C:\Apps\Estimator\txt\".
std::string TextsFolderForFixedMode(const std::string& programFolder);

// The folder check of start-up: the texts, projects and models folders and
// the folder of the output document all exist.
bool WorkingFoldersExist(const WorkingFolders& folders);

}  // namespace valmor::shell
