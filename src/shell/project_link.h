#pragma once
// Project links: small files ending in ".lnk" that point at a folder (a
// project, or a folder holding projects) so that it can be listed among the
// projects of another folder. A link is a text file in profile syntax:
//
//   [Link]
//   Target=<the folder or file pointed at>
//   Description=VALMOR32 Link
//
// The target is stored as a local path (UTF-8); a Windows-style stored path
// ("d:\proj\x") is read as the program reads every stored path.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace valmor::shell {

inline constexpr const char* kProjectLinkDescription = "VALMOR32 Link";
inline constexpr const char* kProjectLinkExtension = ".lnk";
// Links larger than this are not links of this program and are not read.
inline constexpr std::size_t kMaxProjectLinkSize = 16 * 1024;

struct ProjectLink {
  std::string target;  // as stored, without trailing separator
  std::string description;
  bool operator==(const ProjectLink&) const = default;
};

// The link in `bytes`, or nullopt when they are no link (no "[Link]"
// section, no target, too large, or holding NUL bytes).
std::optional<ProjectLink> ParseProjectLink(std::string_view bytes);
// The text a link is stored as.
std::string ProjectLinkText(const ProjectLink& link);

// Reads the link file; nullopt when it cannot be read or is no link.
std::optional<ProjectLink> ReadProjectLink(const std::filesystem::path& file);
// Writes `folder`/`name` + ".lnk" pointing at `target` with the program's
// description, creating `folder` when missing. False on failure.
bool WriteProjectLink(const std::filesystem::path& folder, const std::string& name,
                      const std::string& target);

}  // namespace valmor::shell
