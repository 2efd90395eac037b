#pragma once
// The project folder and accounting folder of a chosen folder, as its
// "buch" section names them: the accounting folder is "buchname", the
// project folder "projname" when "haproj" is "1", else the accounting
// folder; names without folder part lie beside the chosen folder.
#include <string>

#include "shell/description.h"

namespace valmor::shell {

struct ProjectFolders {
  std::string project;     // no trailing separator
  std::string accounting;  // no trailing separator
  bool operator==(const ProjectFolders&) const = default;
};

// `chosenFolder` without trailing separator; `record` read by
// ReadAccountingData from it. An empty "buchname" names the chosen folder.
ProjectFolders FoldersFromRecord(const Description& record, const std::string& chosenFolder,
                                 const std::string& homeFolder);

// The record as opening reads it, without questions: the accounting data of
// the chosen folder, then the description of its project folder.
Description ReadProjectRecord(const std::string& chosenFolder, const std::string& homeFolder,
                              ProjectFolders* folders = nullptr);

}  // namespace valmor::shell
