/*
 * Finds the settings file and turns its "path" section into local working folders.
 * SettingsFilePath prefers the program folder's file and falls back to a per-user copy.
 * MigrateSettings writes the newer "32" keys from the older ones and must run before
 * ResolveFolders, which reads only the "32" keys. Every stored folder goes through LocalFolder,
 * which trims it, makes it a local path, takes the on-disk case and adds a trailing separator.
 * Fixed-folders mode builds the projects folder and the output document under the documents
 * folder, and WorkingFoldersExist checks the result.
 */
#include "shell/settings.h"

#include <unistd.h>

#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/profile/user_settings.h"

namespace valmor::shell {

namespace fs = std::filesystem;

namespace {

// The default for a missing "projekt32" or "text32"; it goes through files::LocalPath like any
// stored value.
constexpr const char* kDriveRoot = "c:\\";

// Trims spaces and tabs at both ends, so "  c:\x \t" gives "c:\x"; a value made only of blanks
// gives "".
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A stored folder as a local folder with trailing "/", in the case it has on
// disk when it exists. An empty value stays empty.
std::string LocalFolder(const std::string& stored, const std::string& homeFolder) {
  // Because of the trim, a value made only of blanks gives "" rather than a root folder.
  const std::string value = Trimmed(stored);
  if (value.empty()) return "";
  const std::string local = files::LocalPath(value, homeFolder);
  // An existing folder comes back in its on-disk spelling; otherwise the computed local path is
  // used as it is.
  if (const auto found = files::FindExisting(local)) {
    return files::WithTrailingSeparator(found->string());
  }
  return files::WithTrailingSeparator(local);
}

// Two stored-path joins, which the migration uses to append, for example, "valmor" and then "txt".
std::string StoredJoin(const std::string& base, const char* a, const char* b) {
  return files::JoinStoredPath(files::JoinStoredPath(base, a), b);
}

// Keeps everything through the last "\" or "/": "a/b/valmor.rtf" gives "a/b/", and a name with no
// separator gives "".
std::string ParentFolder(const std::string& file) {
  const auto slash = file.find_last_of("\\/");
  return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

// Program files and models: the same rules in both modes.
void ResolveProgramFiles(const ProfileFile& ini, const std::string& programFolder,
                         const std::string& homeFolder, WorkingFolders& folders) {
  // Only a trailing separator is added here, with no local-path conversion or case look-up.
  folders.programFolder = files::WithTrailingSeparator(programFolder);
  folders.programFilesFolder =
      LocalFolder(ini.ReadString(kPathSection, "programm32", programFolder), homeFolder);
  // The default is the program-files folder resolved above, so that assignment has to come first.
  folders.modelsFolder =
      LocalFolder(ini.ReadString(kPathSection, "model32", folders.programFilesFolder), homeFolder);
}

}  // namespace

fs::path SettingsFilePath(const fs::path& programFolder) {
  const fs::path inProgram = files::ResolveExisting(programFolder / kSettingsFileName);
  // Asked without writing anything: a start leaves the program folder as it is.
  if (files::FileExists(inProgram) && access(inProgram.c_str(), W_OK) == 0 &&
      access(programFolder.c_str(), W_OK) == 0) {
    return inProgram;
  }

  const fs::path perUser = files::ResolveExisting(UserSettingsFolder() / kSettingsFileName);
  // The per-user file is copied only when it is missing and the program folder has a file; an
  // existing per-user file is left as it is.
  if (!files::FileExists(perUser) && files::FileExists(inProgram)) {
    files::CreateFolders(UserSettingsFolder());
    files::CopyFileReplacing(inProgram, perUser);
  }
  // The per-user path is returned even when no file exists there yet.
  return perUser;
}

fs::path SettingsFileToCreate(const fs::path& programFolder) {
  const fs::path inProgram = files::ResolveExisting(programFolder / kSettingsFileName);
  // Only a program folder with no "valmor.ini" yet gets a new file; an existing one goes through
  // the write checks of SettingsFilePath.
  if (!files::FileExists(inProgram) && files::IsWritableFolder(programFolder)) return inProgram;
  return SettingsFilePath(programFolder);
}

bool FoldersConfigured(const ProfileFile& valmorIni) {
  return valmorIni.HasKey(kPathSection, "projekt32") || valmorIni.HasKey(kPathSection, "projekt");
}

bool MigrateSettings(ProfileFile& ini, const std::string& programFolder) {
  // Each "32" key is written only when it is missing and the older keys are left in place, so
  // running this again changes nothing.
  if (!ini.HasKey(kPathSection, "text32")) {
    ini.WriteString(kPathSection, "text32",
                    StoredJoin(ini.ReadString(kPathSection, "text", "c:"), "valmor", "txt"));
  }
  if (!ini.HasKey(kPathSection, "programm32")) {
    ini.WriteString(kPathSection, "programm32",
                    ini.HasKey(kPathSection, "programm")
                        ? StoredJoin(ini.ReadString(kPathSection, "programm"), "valmor", "bin")
                        : programFolder);
  }
  // Returns false when "projekt32" exists, true when neither key exists, and false after migrating
  // from "projekt" alone.
  if (ini.HasKey(kPathSection, "projekt32")) return false;
  if (!ini.HasKey(kPathSection, "projekt")) return true;
  ini.WriteString(kPathSection, "projekt32",
                  StoredJoin(ini.ReadString(kPathSection, "projekt"), "valmor", "proj"));
  return false;
}

WorkingFolders ResolveFolders(const ProfileFile& ini, const std::string& programFolder,
                              const std::string& homeFolder, const std::string& tempFolder) {
  WorkingFolders folders;
  ResolveProgramFiles(ini, programFolder, homeFolder, folders);
  // kDriveRoot applies only when the key is missing; a key with an empty value gives "".
  folders.projectsFolder =
      LocalFolder(ini.ReadString(kPathSection, "projekt32", kDriveRoot), homeFolder);
  folders.textsFolder = LocalFolder(ini.ReadString(kPathSection, "text32", kDriveRoot), homeFolder);
  const std::string work =
      LocalFolder(ini.ReadString(kPathSection, "temp32", tempFolder), homeFolder);
  // An empty work folder gives an empty output document rather than a bare file name.
  folders.outputDocument = work.empty() ? "" : work + kOutputDocumentName;
  return folders;
}

WorkingFolders ResolveFixedFolders(const ProfileFile& ini, const std::string& programFolder,
                                   const std::string& userDocumentsFolder,
                                   const std::string& homeFolder, const std::string& tempFolder) {
  (void)tempFolder;  // the work folder is the documents folder's "valmor32"
  WorkingFolders folders;
  ResolveProgramFiles(ini, programFolder, homeFolder, folders);
  const std::string documents = files::WithTrailingSeparator(userDocumentsFolder);
  folders.userDocumentsFolder = documents;
  // The path is built with "/" and created before LocalFolder, so that FindExisting can return its
  // on-disk case.
  const std::string projects = documents + "valmor32/proj";
  if (!files::FolderExists(projects)) files::CreateFolder(projects);
  folders.projectsFolder = LocalFolder(projects, homeFolder);
  folders.textsFolder = LocalFolder(TextsFolderForFixedMode(programFolder), homeFolder);
  folders.outputDocument = documents + "valmor32/" + kOutputDocumentName;
  return folders;
}

std::string TextsFolderForFixedMode(const std::string& programFolder) {
  // Uses "\" when the program folder contains one, otherwise "/".
  const char separator = programFolder.find('\\') != std::string::npos ? '\\' : '/';
  std::string folder = files::WithoutTrailingSeparator(programFolder);
  const auto slash = folder.find_last_of("\\/");
  const std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
  // "C:\Apps\Estimator\Bin\" is stripped to "C:\Apps\Estimator\Bin", and its last level "Bin" is
  // erased to give "C:\Apps\Estimator\" + "txt\"; "/opt/est/" becomes "/opt/est/txt/"; a bare
  // "bin" gives "txt/".
  if (files::EqualsIgnoreCase(last, "bin")) {
    folder.erase(slash == std::string::npos ? 0 : slash + 1);
  } else if (!folder.empty() && !files::IsSeparator(folder.back())) {
    folder += separator;
  }
  return folder + "txt" + separator;
}

// The output document is checked only through the folder that holds it.
bool WorkingFoldersExist(const WorkingFolders& f) {
  return files::FolderExists(f.textsFolder) && files::FolderExists(f.projectsFolder) &&
         files::FolderExists(f.modelsFolder) && files::FolderExists(ParentFolder(f.outputDocument));
}

}  // namespace valmor::shell
