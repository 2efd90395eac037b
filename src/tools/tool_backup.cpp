/*
 * Keeps copies of named files beside them as "<name>.bck_tool" through store::BackupFiles. Make
 * lists each path with its copy's name, and the destructor deletes every listed copy.
 */
#include "tools/tool_backup.h"

#include <vector>

#include "platform/files/file_ops.h"

namespace valmor::tools {

namespace fs = std::filesystem;

ToolBackup::~ToolBackup() {
  for (const auto& entry : backup_.Entries()) files::DeleteFileIfExists(entry.backup);
}

bool ToolBackup::Make(const fs::path& folder, std::initializer_list<const char*> names) {
  std::vector<store::BackupFiles::Entry> entries;
  for (const char* name : names) {
    const fs::path original = files::ResolveExisting(folder / name);
    // The copy's name comes from the resolved path, so it sits beside the file actually found.
    entries.push_back({original, fs::path(original.string() + ".bck_tool")});
  }
  return backup_.Make(std::move(entries));
}

}  // namespace valmor::tools
