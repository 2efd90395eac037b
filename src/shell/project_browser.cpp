/*
 * Lists one folder for the project picker and the creation dialog as typed entries. Each sort key
 * starts with the type number, so sorting groups parent, folders, folder links, projects, project
 * links and files in that order. A folder counts as a project when it holds a description file. A
 * link file is read and, when its target folder exists, classified like a folder but with a link
 * type. PickerStep and CreationStep map a chosen entry to entering a folder or choosing a project,
 * and ProjectDataText reads the two description values shown beside a project.
 */
#include "shell/project_browser.h"

#include <algorithm>
#include <filesystem>

#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"
#include "platform/profile/profile_file.h"
#include "shell/description.h"
#include "shell/description_file.h"
#include "shell/project_link.h"

namespace valmor::shell {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool EndsWithLinkExtension(const std::string& name) {
  // A name must be longer than the extension, so a name that is only the extension is not a link.
  const std::string extension = kProjectLinkExtension;
  return name.size() > extension.size() &&
         files::EqualsIgnoreCase(std::string_view(name).substr(name.size() - extension.size()),
                                 extension);
}

BrowserEntry MakeEntry(BrowserEntryType type, const std::string& name) {
  BrowserEntry entry;
  entry.type = type;
  entry.name = name;
  // Type numbers are single digits, so key order groups by type first: folder "Bau" gets "1 Bau"
  // and sorts before project "Alt" with "3 Alt".
  entry.sortKey = std::to_string(static_cast<int>(type)) + " " + name;
  return entry;
}

// A folder's entry (a sub-folder, or the folder a link points at).
void Classify(BrowserEntry& entry, const std::string& folder, bool viaLink) {
  const bool project = HasDescription(folder);
  if (viaLink) {
    entry.type = project ? BrowserEntryType::ProjectLink : BrowserEntryType::FolderLink;
  } else {
    entry.type = project ? BrowserEntryType::Project : BrowserEntryType::Folder;
  }
  // The key is rebuilt because the type has just changed from the one MakeEntry used.
  entry.sortKey = std::to_string(static_cast<int>(entry.type)) + " " + entry.name;
  if (project) entry.descriptionPath = DescriptionPath(folder).string();
}

BrowserEntry LinkEntry(const fs::path& file, const std::string& name,
                       const std::string& homeFolder) {
  BrowserEntry entry = MakeEntry(BrowserEntryType::File, name);
  const auto link = ReadProjectLink(file);
  // A link that cannot be read, or whose target folder is missing, stays a plain File entry
  // without a target.
  if (!link) return entry;
  const std::string target =
      files::WithoutTrailingSeparator(files::LocalPath(link->target, homeFolder));
  if (!files::FolderExists(target)) return entry;
  entry.target = files::ResolveExisting(target).string();
  Classify(entry, entry.target, true);
  return entry;
}

}  // namespace

std::string ParentPath(const std::string& path) {
  const std::string folder = files::WithoutTrailingSeparator(path);
  const fs::path parent = fs::path(folder).parent_path();
  // When the path has no parent component, the folder itself comes back, ending in a separator.
  if (parent.empty()) return files::WithTrailingSeparator(folder);
  return files::WithTrailingSeparator(parent.string());
}

std::optional<std::vector<BrowserEntry>> ListBrowserEntries(const std::string& path,
                                                            const std::string& homeFolder) {
  std::error_code error;
  fs::directory_iterator it(path, error);
  if (error) return std::nullopt;
  std::vector<BrowserEntry> entries;
  const std::string folder = files::WithoutTrailingSeparator(path);
  // The root and an empty path get no ".." entry.
  if (folder != "/" && !folder.empty())
    entries.push_back(MakeEntry(BrowserEntryType::Parent, ".."));
  for (; it != fs::directory_iterator(); it.increment(error)) {
    // Any error while stepping through the folder discards the whole listing.
    if (error) return std::nullopt;
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code statError;
    // directory_entry::is_directory follows symbolic links and returns false on a stat error,
    // which then falls through to the file branches.
    if (it->is_directory(statError)) {
      BrowserEntry entry = MakeEntry(BrowserEntryType::Folder, name);
      Classify(entry, it->path().string(), false);
      entries.push_back(std::move(entry));
    } else if (EndsWithLinkExtension(name) && it->is_regular_file(statError)) {
      entries.push_back(LinkEntry(it->path(), name, homeFolder));
    } else {
      entries.push_back(MakeEntry(BrowserEntryType::File, name));
    }
  }
  // The sort is stable, so entries whose keys differ only in case keep the directory's order.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return Lower(a.sortKey) < Lower(b.sortKey);
  });
  return entries;
}

std::string ProjectDataText(const std::string& descriptionPath) {
  if (descriptionPath.empty() || !files::FileExists(descriptionPath)) return {};
  const ProfileFile file(descriptionPath);
  const std::string code = file.ReadString("fix", "projkode");
  const std::string comment = file.ReadString("fix", "kommentar");
  // Example: code "P12" and comment "Schule" give "P12 Schule"; an empty code gives just the
  // comment.
  return code.empty() ? comment : code + " " + comment;
}

BrowserStep PickerStep(const BrowserEntry& entry, const std::string& currentPath) {
  using K = BrowserStep::Kind;
  switch (entry.type) {
    case BrowserEntryType::Parent:
      return {K::Enter, ParentPath(currentPath)};
    case BrowserEntryType::Folder:
      // currentPath is taken to end in "/", as the browser's paths do.
      return {K::Enter, currentPath + entry.name + "/"};
    case BrowserEntryType::FolderLink:
      return {K::Enter, entry.target + "/"};
    case BrowserEntryType::Project:
      return {K::Choose, currentPath + entry.name + "/"};
    case BrowserEntryType::ProjectLink:
      return {K::Choose, entry.target + "/"};
    case BrowserEntryType::File:
      break;
  }
  // File entries fall through to here and give the default Stay step.
  return {};
}

BrowserStep CreationStep(const BrowserEntry& entry, const std::string& currentPath) {
  // A project link is entered instead of chosen, so the user browses inside its target; a plain
  // project entry becomes Stay below.
  if (entry.type == BrowserEntryType::ProjectLink) {
    return {BrowserStep::Kind::Enter, entry.target + "/"};
  }
  const BrowserStep step = PickerStep(entry, currentPath);
  if (step.kind == BrowserStep::Kind::Choose) return {};
  return step;
}

bool CanLinkToFavourites(const BrowserEntry& entry) {
  // Only real folders and projects qualify; links and files do not.
  return entry.type == BrowserEntryType::Project || entry.type == BrowserEntryType::Folder;
}

TextPair ProjectDataCaption() { return {"Projektdaten (klicken)", "Dati progetto (cliccare)"}; }

}  // namespace valmor::shell
