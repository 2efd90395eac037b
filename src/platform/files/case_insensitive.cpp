/*
 * Looks files up by name ignoring ASCII case, one folder at a time. FindFileCaseInsensitive tries
 * the exact name and then scans the folder. ResolvePathCaseInsensitive applies it to each
 * component of a path in turn, building on the part resolved so far.
 */
#include "platform/files/case_insensitive.h"

#include <system_error>

namespace valmor::files {

namespace {
bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
}  // namespace

std::optional<std::filesystem::path> FindFileCaseInsensitive(const std::filesystem::path& dir,
                                                            const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An empty dir is read as ".", but results are built from dir itself, so they stay relative.
  const fs::path base = dir.empty() ? fs::path(".") : dir;
  if (fs::exists(base / name, ec)) return dir / name;
  std::optional<fs::path> found;
  // The first case variant in directory order is returned; an error while reading ends the scan
  // with nothing found.
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualIgnoringAsciiCase(entry, name)) {
      found = dir / entry;
      break;
    }
  }
  return found;
}

std::filesystem::path ResolvePathCaseInsensitive(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(path, ec)) return path;
  fs::path result;
  bool first = true;
  // Example: "data/massen.dbf" with "Data/MASSEN.DBF" on disk becomes "Data/MASSEN.DBF". Once one
  // component matches nothing, later lookups scan a folder that does not exist and find nothing,
  // so the rest of the path is kept as written.
  for (const fs::path& part : path) {
    if (first && path.has_root_path() && part == path.root_path()) {
      result = part;
      first = false;
      continue;
    }
    first = false;
    const std::string name = part.string();
    // Empty components (from a trailing separator), "." and ".." are appended unchanged and never
    // looked up.
    if (name.empty() || name == "." || name == "..") {
      result /= part;
      continue;
    }
    if (auto found = FindFileCaseInsensitive(result, name)) {
      result = *found;
    } else {
      result /= part;
    }
  }
  return result;
}

}  // namespace valmor::files
