#pragma once
// The content of every file of a folder, for tests that check that a failed
// operation leaves every file byte-identical.
#include <filesystem>
#include <map>
#include <string>

#include "support/temp_folder.h"

namespace valmor::testing {

// File name -> bytes, leaving out files whose name contains `skip`.
inline std::map<std::string, std::string> SnapshotFolder(const std::filesystem::path& folder,
                                                         const std::string& skip = "bck") {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!skip.empty() && name.find(skip) != std::string::npos) continue;
    files[name] = ReadBytes(entry.path());
  }
  return files;
}

}  // namespace valmor::testing
