#pragma once
// The folder of the running valmor-cli binary: where the program's own
// settings file ("valmor.ini") is looked for, as the desktop program does.
#include <filesystem>

namespace valmor::cli {

inline std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace valmor::cli
