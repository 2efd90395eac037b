/*
 * Derives a project's accounting and project folders from the "buch" values of its record, and
 * reads that record in two stages: the accounting data from the chosen folder, then the
 * description from the project folder that data names.
 */
#include "shell/project_folders.h"

#include <filesystem>

#include "platform/files/local_paths.h"
#include "shell/description_file.h"

namespace valmor::shell {

ProjectFolders FoldersFromRecord(const Description& record, const std::string& chosenFolder,
                                 const std::string& homeFolder) {
  const std::string chosen = files::WithoutTrailingSeparator(chosenFolder);
  // Stored names are resolved against the parent of the chosen folder: for "/data/x" the parent is
  // "/data".
  const std::string parent = std::filesystem::path(chosen).parent_path().string();
  ProjectFolders folders;
  folders.accounting = record.buchname.empty()
                           ? chosen
                           : ResolveStoredFolder(record.buchname, parent, homeFolder);
  folders.project = folders.accounting;
  // An empty "projname" keeps the accounting folder even when "haproj" is set.
  if (record.haproj && !record.projname.empty()) {
    folders.project = ResolveStoredFolder(record.projname, parent, homeFolder);
  }
  return folders;
}

Description ReadProjectRecord(const std::string& chosenFolder, const std::string& homeFolder,
                              ProjectFolders* folders) {
  Description record;
  const std::string chosen = files::WithoutTrailingSeparator(chosenFolder);
  ReadAccountingData(chosen, record);
  const auto found = FoldersFromRecord(record, chosen, homeFolder);
  ReadDescription(found.project, record);
  // `folders` is optional; a null pointer only skips this copy.
  if (folders) *folders = found;
  return record;
}

}  // namespace valmor::shell
