/*
 * Copies files over targets while BackupFiles keeps each earlier target beside it, so the copy can
 * be undone. The calls go Copy, then optionally DeleteSources, then Commit or Undo. A move left
 * active is committed by the destructor. The folder helpers snapshot file names so files added
 * later can be removed.
 */
#include "tools/file_move.h"

#include <algorithm>

#include "platform/files/file_ops.h"

namespace valmor::tools {

namespace fs = std::filesystem;

namespace {

// Beside a target that is about to be replaced, its earlier bytes.
fs::path KeptAside(const fs::path& target) { return fs::path(target.string() + ".keep_move"); }

}  // namespace

FileMove::~FileMove() {
  // A move left without Commit or Undo is committed, which deletes the kept copies.
  if (active_) Commit();
}

bool FileMove::Copy(std::vector<Pair> pairs, const std::function<void(int)>& before) {
  moved_.clear();
  std::vector<store::BackupFiles::Entry> entries;
  for (Pair& pair : pairs) {
    pair.from = files::ResolveExisting(pair.from);
    pair.to = files::ResolveExisting(pair.to);
    // Each target's earlier content is kept as "<target>.keep_move".
    entries.push_back({pair.to, KeptAside(pair.to)});
  }
  active_ = true;
  if (!targets_.Make(entries)) {
    Undo();
    return false;
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (before) before(static_cast<int>(i));
    // A missing source is skipped and not recorded, so Undo and DeleteSources leave it alone.
    if (!files::FileExists(pairs[i].from)) continue;
    if (store::FailureInjection::Step() || !files::CopyFileReplacing(pairs[i].from, pairs[i].to)) {
      Undo();
      return false;
    }
    moved_.push_back(pairs[i]);
  }
  return true;
}

bool FileMove::DeleteSources() {
  for (const Pair& pair : moved_) {
    if (pair.keepSource) continue;
    if (store::FailureInjection::Step() || !files::DeleteFileIfExists(pair.from)) return false;
  }
  return true;
}

bool FileMove::Undo() {
  bool ok = true;
  // Every moved file is copied back even after a failure, and the result reports whether all
  // copies and the restore succeeded.
  for (const Pair& pair : moved_) ok = files::CopyFileReplacing(pair.to, pair.from) && ok;
  ok = targets_.Restore() && ok;
  moved_.clear();
  Commit();
  return ok;
}

void FileMove::Commit() {
  for (const auto& entry : targets_.Entries()) files::DeleteFileIfExists(entry.backup);
  active_ = false;
}

std::vector<std::string> FileNamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  }
  // The names are sorted so that DeleteFilesAddedSince can binary_search them. A folder that
  // cannot be read gives an empty list.
  std::sort(names.begin(), names.end());
  return names;
}

void DeleteFilesAddedSince(const fs::path& folder, const std::vector<std::string>& before) {
  for (const std::string& name : FileNamesIn(folder)) {
    if (!std::binary_search(before.begin(), before.end(), name)) {
      files::DeleteFileIfExists(folder / name);
    }
  }
}

}  // namespace valmor::tools
