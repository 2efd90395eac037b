#include "shell/workspace.h"

#include "platform/files/file_ops.h"
#include "platform/profile/profile_file.h"
#include "shell/recent_projects.h"
#include "shell/sample_install.h"
#include "shell/sample_project.h"
#include "shell/settings.h"

namespace valmor::shell {

namespace fs = std::filesystem;

WorkspaceInitResult InitWorkspace(const fs::path& programFolder, const fs::path& homeFolder,
                                  const fs::path& userSettingsFile) {
  WorkspaceInitResult result;
  result.settingsFile = SettingsFileToCreate(programFolder);
  ProfileFile ini(result.settingsFile);
  if (FoldersConfigured(ini)) {
    result.outcome = WorkspaceInitResult::Outcome::AlreadyConfigured;
    return result;
  }

  result.workspace = files::ResolveExisting(homeFolder / "valmor32");
  for (const char* sub : {"proj", "txt/d", "txt/i", "txt/sp", "models", "work"}) {
    const fs::path folder = result.workspace / sub;
    if (files::FolderExists(folder)) continue;
    if (!files::CreateFolders(folder)) {
      result.error = "cannot create folder " + folder.string();
      return result;
    }
    result.createdFolders.push_back(folder.string());
  }

  const std::string base = result.workspace.string() + "/";
  // The first start shows a real project: a sample catalogue and project,
  // written by the stores like any other and moved into place whole. A
  // complete one is left alone; one a failed run left incomplete is set
  // aside and replaced.
  const SampleInstall sample = InstallSample(result.workspace);
  if (sample.outcome == SampleInstall::Outcome::Failed) {
    result.error = "cannot write the sample project (" + sample.error + ")";
    return result;
  }
  result.sampleSetAside = sample.setAside;
  if (sample.projectInstalled) {
    result.sampleProject = (result.workspace / "proj" / kSampleProject).string();
    UserSettings settings(userSettingsFile);
    RememberOpenedProject(settings.Options(), result.sampleProject);
  }

  ini.SetCreateFoldersOnWrite(true);
  // The projects folder goes last: a settings file left half written by a
  // failure does not count as configured, so the next run completes it.
  const std::pair<const char*, std::string> keys[] = {
      {"programm32", fs::absolute(programFolder).lexically_normal().string()},
      {"text32", base + "txt"},
      {"model32", base + "models"},
      {"temp32", base + "work"},
      {"projekt32", base + "proj"},
  };
  for (const auto& [key, value] : keys) {
    if (!ini.WriteString(kPathSection, key, value)) {
      result.error = "cannot write " + result.settingsFile.string();
      return result;
    }
  }
  result.outcome = WorkspaceInitResult::Outcome::Created;
  return result;
}

}  // namespace valmor::shell
