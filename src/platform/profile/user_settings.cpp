/*
 * Works out where the per-user and fixed-folders profile files live and connects them to
 * UserSettings. The per-user registry file creates its missing folders on write. Once a
 * fixed-folders file is chosen, it takes over from the registry file for Options().
 */
#include "platform/profile/user_settings.h"

#include <cstdlib>

#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"

namespace valmor {

std::filesystem::path UserSettingsFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute XDG_CONFIG_HOME counts, as the XDG rules require.
  if (config && config[0] == '/') return std::filesystem::path(config) / "valmor32";
  return std::filesystem::path(files::HomeFolder()) / ".config" / "valmor32";
}

std::filesystem::path UserSettingsPath() { return UserSettingsFolder() / "valmor32.ini"; }

std::filesystem::path FixedFoldersSettingsPath(const std::filesystem::path& projectsFolder) {
  return files::ResolveExisting(projectsFolder / "valmor32.ini");
}

UserSettings::UserSettings(std::filesystem::path registryFile)
    : registry_(std::move(registryFile)) {
  registry_.SetCreateFoldersOnWrite(true);
}

void UserSettings::UseFixedFoldersFile(const std::filesystem::path& projectsFolder) {
  // Any earlier fixed-folders file is replaced. This file never has folder creation turned on, so
  // a missing projects folder makes its writes fail.
  options_ = std::make_unique<ProfileFile>(FixedFoldersSettingsPath(projectsFolder));
}

}  // namespace valmor
