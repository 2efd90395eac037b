#pragma once
// The recent-projects list: ten entries under keys "1" ... "9", "0" of
// section "lastopen32" (per-user store, or the projects folder's file in
// fixed-folders mode), shown in the Projekt menu as "&1 " ... "&0 ".
#include <array>
#include <string>

#include "platform/profile/profile_file.h"

namespace valmor::shell {

inline constexpr const char* kRecentSection = "lastopen32";
inline constexpr int kRecentCount = 10;
using RecentList = std::array<std::string, kRecentCount>;

// Key of position i (0-based): "1" ... "9", then "0".
std::string RecentKey(int index);

RecentList ReadRecentProjects(const ProfileFile& store);
void StoreRecentProjects(ProfileFile& store, const RecentList& list);

// The list after opening `opened`: it becomes entry 1, the stored entries
// 1 ... 9 follow in order without any equal to it (ignoring case), and entry
// 10 is kept when fewer than ten were collected. Empty entries stay empty.
RecentList RewriteRecentList(const RecentList& stored, const std::string& opened);
// Reads, rewrites and stores the list after a successful opening.
void RememberOpenedProject(ProfileFile& store, const std::string& accountingFolder);

// Menu caption of position i: "&1 " ... "&0 " followed by the entry.
std::string RecentMenuCaption(int index, const std::string& entry);
// The folder to open for an entry: the entry itself, or the projects folder
// followed by it when it has no folder part. A local path.
std::string RecentEntryFolder(const std::string& entry, const std::string& projectsFolder,
                              const std::string& homeFolder);

}  // namespace valmor::shell
