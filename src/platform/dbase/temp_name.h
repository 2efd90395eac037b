#pragma once
// Temporary files beside a file that is being replaced. Each writer makes its
// own name "<file>.<host>.<pid>.<random>.tmp~", so that two processes
// replacing the same file never rename each other's file away, and a file
// left by a writer that was killed can be recognised and removed later.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace valmor::dbase {

// This host's name as it goes into temporary names (letters, digits, '-').
std::string TempHostName();

// The parts of a temporary name made for `target` (a file name without
// folder); nothing when `name` is not one.
struct TempNameParts {
  std::string host;
  int64_t pid = 0;
};
std::optional<TempNameParts> ParseTempName(std::string_view target, std::string_view name);

// Creates a new temporary file beside `path` (O_EXCL, mode 0644 less the
// umask) and gives its descriptor and name; -1 with `error` on failure.
int CreateTempBeside(const std::filesystem::path& path, std::filesystem::path& temp,
                     std::string& error);

// Removes temporary files of `path` left by a writer that is gone: made on
// this host by a process that no longer runs, or older than a day. Files of
// running writers stay.
void RemoveStaleTemps(const std::filesystem::path& path);

}  // namespace valmor::dbase
