/*
 * Implements the copy-aside backups and a test switch for injected failures. Make records which
 * originals existed and copies those to their backups, and Restore uses that record to copy back
 * or delete. FailureInjection keeps its counters in two file-level variables shared by all
 * callers.
 */
#include "store/backup_files.h"

#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"

namespace valmor::store {

namespace fs = std::filesystem;

bool IsBackupName(std::string_view fileName) {
  // Only the part before the first dot is checked, so "regp_bck.dbf.old" counts and "regp.dbf_bck"
  // does not.
  const std::string_view name = fileName.substr(0, fileName.find('.'));
  return name.size() >= kBackupSuffix.size() &&
         files::EqualsIgnoreCase(name.substr(name.size() - kBackupSuffix.size()), kBackupSuffix);
}

bool BackupFiles::Make(std::vector<Entry> entries) {
  entries_ = std::move(entries);
  existed_.assign(entries_.size(), false);
  for (size_t i = 0; i < entries_.size(); ++i) {
    auto& e = entries_[i];
    e.original = files::ResolveExisting(e.original);
    e.backup = files::ResolveExisting(e.backup);
    existed_[i] = files::FileExists(e.original);
    if (existed_[i]) {
      if (!files::CopyFileReplacing(e.original, e.backup)) return false;
    } else {
      files::DeleteFileIfExists(e.backup);
    }
  }
  return true;
}

bool BackupFiles::Restore() const {
  bool ok = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    if (existed_[i]) {
      // The copy comes before "&& ok", so one failure does not skip restoring the remaining files.
      ok = files::CopyFileReplacing(e.backup, e.original) && ok;
    } else {
      ok = files::DeleteFileIfExists(e.original) && ok;
    }
  }
  return ok;
}

namespace {
int armedAt = 0;
int seen = 0;
}  // namespace

void FailureInjection::Arm(int failAt) {
  armedAt = failAt;
  seen = 0;
}
void FailureInjection::Disarm() {
  armedAt = 0;
  seen = 0;
}
bool FailureInjection::Step() {
  ++seen;
  return armedAt > 0 && seen == armedAt;
}
int FailureInjection::StepsSeen() { return seen; }

}  // namespace valmor::store
