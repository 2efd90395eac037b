#pragma once
// The per-user settings store: a profile file per user standing in for the
// registry key of the program, one section per subkey, one string per value.
//
// Sections "interface" and "printer" always live in the per-user file. The
// recent-projects list ("lastopen32") and the report option sets ("KostenSet",
// "SalSet", ...) live there too, except in fixed-folders mode, where they move
// to the file "VALMOR32.INI" of the projects folder.
#include <filesystem>
#include <memory>

#include "platform/profile/profile_file.h"

namespace valmor {

// $XDG_CONFIG_HOME/valmor32/ (else ~/.config/valmor32/).
std::filesystem::path UserSettingsFolder();
// UserSettingsFolder() / "valmor32.ini".
std::filesystem::path UserSettingsPath();
// The fixed-folders file of a projects folder: an existing "VALMOR32.INI" in
// any case, else "valmor32.ini".
std::filesystem::path FixedFoldersSettingsPath(const std::filesystem::path& projectsFolder);

class UserSettings {
 public:
  // `registryFile` defaults to UserSettingsPath(); its folder is created on
  // the first write.
  explicit UserSettings(std::filesystem::path registryFile = UserSettingsPath());

  // Sections "interface" and "printer".
  ProfileFile& Registry() { return registry_; }
  const ProfileFile& Registry() const { return registry_; }

  // Sections "lastopen32" and the report option sets: the registry file, or
  // the projects folder's file after UseFixedFoldersFile().
  ProfileFile& Options() { return options_ ? *options_ : registry_; }
  const ProfileFile& Options() const { return options_ ? *options_ : registry_; }

  // Moves the option sections to the fixed-folders file of `projectsFolder`.
  void UseFixedFoldersFile(const std::filesystem::path& projectsFolder);
  bool UsesFixedFoldersFile() const { return options_ != nullptr; }

 private:
  ProfileFile registry_;
  std::unique_ptr<ProfileFile> options_;
};

}  // namespace valmor
