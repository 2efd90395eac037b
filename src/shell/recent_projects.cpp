/*
 * Keeps the ten-entry recent-projects list in a profile file and turns its entries into menu
 * captions and folders to open. RememberOpenedProject reads all ten keys, moves the opened project
 * to the front through RewriteRecentList, and writes all ten keys back, empty ones included.
 */
#include "shell/recent_projects.h"

#include "platform/files/local_paths.h"

namespace valmor::shell {

// The modulo maps positions 0-8 to "1"-"9" and position 9 to "0".
std::string RecentKey(int index) { return std::to_string((index + 1) % kRecentCount); }

RecentList ReadRecentProjects(const ProfileFile& store) {
  RecentList list;
  for (int i = 0; i < kRecentCount; ++i) list[i] = store.ReadString(kRecentSection, RecentKey(i));
  return list;
}

void StoreRecentProjects(ProfileFile& store, const RecentList& list) {
  for (int i = 0; i < kRecentCount; ++i) store.WriteString(kRecentSection, RecentKey(i), list[i]);
}

RecentList RewriteRecentList(const RecentList& stored, const std::string& opened) {
  RecentList list;
  int count = 0;
  list[count++] = opened;
  // Position 0 is already taken, so stored entries 1-9 can fill the remaining nine slots. Each
  // stored entry equal to the opened one, ignoring case, is skipped and lets a later entry move
  // up.
  for (int i = 0; i < kRecentCount - 1 && count < kRecentCount; ++i) {
    if (!files::EqualsIgnoreCase(stored[i], opened)) list[count++] = stored[i];
  }
  // The tenth entry survives only when an entry moved up; it is dropped too
  // when it names the project just opened, so no entry appears twice.
  const std::string& last = stored[kRecentCount - 1];
  if (count < kRecentCount && !files::EqualsIgnoreCase(last, opened)) list[count++] = last;
  return list;
}

void RememberOpenedProject(ProfileFile& store, const std::string& accountingFolder) {
  StoreRecentProjects(store, RewriteRecentList(ReadRecentProjects(store), accountingFolder));
}

std::string RecentMenuCaption(int index, const std::string& entry) {
  return "&" + RecentKey(index) + " " + entry;
}

std::string RecentEntryFolder(const std::string& entry, const std::string& projectsFolder,
                              const std::string& homeFolder) {
  // An entry with a folder part is resolved through LocalPath against the home folder and loses
  // its trailing separator. A bare name is joined onto the projects folder.
  if (files::HasFolderPart(entry)) {
    return files::WithoutTrailingSeparator(files::LocalPath(entry, homeFolder));
  }
  return files::WithTrailingSeparator(projectsFolder) + entry;
}

}  // namespace valmor::shell
