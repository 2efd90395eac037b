#pragma once
// Whole-file reads and safe writes used by the table engine.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace valmor::dbase {

// Reads a whole file (at most `limit` bytes); nothing when it cannot.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t limit);
// Writes `bytes` to a temporary file of its own beside `path`, syncs it,
// renames it over `path` and syncs the folder, so that a failure or a power
// loss leaves the old file or the new one, never a part. Temporary files of
// `path` left by writers that are gone are removed first.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);
// Writes all `size` bytes at `offset` of an open file; false on failure.
bool WriteAllAt(int fd, const char* data, size_t size, uint64_t offset);
// Flushes an open file to the disk (fsync); false on failure.
bool SyncFile(int fd);
// Flushes the folder holding `path`, so that a rename in it is durable.
bool SyncFolderOf(const std::filesystem::path& path);

}  // namespace valmor::dbase
