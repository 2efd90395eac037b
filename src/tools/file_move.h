#pragma once
// Files moved elsewhere the careful way: every file is copied first and the
// originals are deleted only when every copy succeeded. Until Commit, Undo
// puts everything back byte for byte: the originals get their bytes again
// (also when something was written over them meanwhile) and the places they
// were copied to get back what they held before, or vanish.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/backup_files.h"

namespace valmor::tools {

class FileMove {
 public:
  struct Pair {
    std::filesystem::path from;
    std::filesystem::path to;
    bool keepSource = false;  // copied but not deleted
  };

  FileMove() = default;
  FileMove(const FileMove&) = delete;
  FileMove& operator=(const FileMove&) = delete;
  ~FileMove();  // forgets the kept-aside copies, as Commit does

  // Copies each existing `from` over its `to`, calling `before(index)` first
  // for every pair. False when a copy failed: everything is as before then.
  bool Copy(std::vector<Pair> pairs, const std::function<void(int index)>& before = {});
  // Deletes every copied source not marked keepSource; false when one could
  // not be deleted.
  bool DeleteSources();
  // Puts every copied source and every target back as it was before Copy.
  bool Undo();
  // The move stands: the copies kept aside of replaced targets are deleted.
  void Commit();
  // The pairs whose source existed and was copied.
  const std::vector<Pair>& Moved() const { return moved_; }

 private:
  std::vector<Pair> moved_;
  store::BackupFiles targets_;
  bool active_ = false;
};

// The names of the regular files in `folder` (not recursive), for removing
// afterwards what an operation that failed has created there.
std::vector<std::string> FileNamesIn(const std::filesystem::path& folder);
// Deletes every file of `folder` whose name is not in `before`.
void DeleteFilesAddedSince(const std::filesystem::path& folder,
                           const std::vector<std::string>& before);

}  // namespace valmor::tools
