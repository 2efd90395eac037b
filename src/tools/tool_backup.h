#pragma once
// A backup of the files a whole tool command may change, beside them under
// the name followed by ".bck_tool", for commands that chain several store
// operations: each store restores its own files when its step fails, and
// this puts back the files of the steps that had already succeeded.
#include <filesystem>
#include <initializer_list>

#include "store/backup_files.h"

namespace valmor::tools {

class ToolBackup {
 public:
  ToolBackup() = default;
  ToolBackup(const ToolBackup&) = delete;
  ToolBackup& operator=(const ToolBackup&) = delete;
  ~ToolBackup();  // deletes the backup copies

  // Copies the named files of `folder` that exist; false when a copy failed.
  bool Make(const std::filesystem::path& folder, std::initializer_list<const char*> names);
  // Puts every file back as it was when Make ran.
  bool Restore() const { return backup_.Restore(); }

 private:
  store::BackupFiles backup_;
};

}  // namespace valmor::tools
