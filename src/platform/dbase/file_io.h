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
// Writes `bytes` to a temporary file beside `path` and renames it over `path`,
// so that a failure leaves the old file as it was.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);
// Writes all `size` bytes at `offset` of an open file; false on failure.
bool WriteAllAt(int fd, const char* data, size_t size, uint64_t offset);

}  // namespace valmor::dbase
