#pragma once
// Finding files whatever the case of their names. Projects copied from
// Windows hold names such as "MASSEN.DBF"; the program asks for "massen.dbf".
#include <filesystem>
#include <optional>
#include <string>

namespace valmor::files {

// The entry of `dir` whose name equals `name` ignoring ASCII case; an exact
// match wins over others. Empty when there is none or `dir` cannot be read.
std::optional<std::filesystem::path> FindFileCaseInsensitive(const std::filesystem::path& dir,
                                                            const std::string& name);

// `path` with each component that does not exist as written replaced by the
// entry that matches it ignoring case. Components that match nothing are kept
// as written, so the result names the file to create when none exists.
std::filesystem::path ResolvePathCaseInsensitive(const std::filesystem::path& path);

}  // namespace valmor::files
