#pragma once
// A ready workspace for a newcomer: when "valmor.ini" names no projects
// folder yet, create a workspace folder with "proj", "txt/d", "txt/i",
// "txt/sp", "models" and "work", and write a "valmor.ini" naming them. A user
// who has configured folders is never overridden. A new workspace gets the
// sample catalogue and sample project, moved into place whole
// (sample_install.h); a run after a failed one completes them.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/profile/user_settings.h"

namespace valmor::shell {

struct WorkspaceInitResult {
  enum class Outcome { Created, AlreadyConfigured, Failed };
  Outcome outcome = Outcome::Failed;
  std::filesystem::path settingsFile;  // the "valmor.ini" looked at or written
  std::filesystem::path workspace;     // the workspace folder (Created)
  std::vector<std::string> createdFolders;
  std::string sampleProject;  // Created: the sample project written, if any
  std::string sampleSetAside;  // Created: where an incomplete earlier sample was moved
  std::string error;          // Failed: what went wrong
};

// `homeFolder`: the workspace is homeFolder/valmor32. The sample project
// written now becomes the first entry of the recent-projects list in the
// per-user settings `userSettingsFile`, so the program offers it from its
// first start on.
WorkspaceInitResult InitWorkspace(
    const std::filesystem::path& programFolder, const std::filesystem::path& homeFolder,
    const std::filesystem::path& userSettingsFile = UserSettingsPath());

}  // namespace valmor::shell
