/*
 * Reads and writes link files in profile syntax. Parsing scans the lines for a "[link]" section,
 * matched in any case, and its "target" and "description" keys, then normalizes the target.
 * Reading checks the file size before it hands the bytes to the parser. Writing builds the text
 * with ProjectLinkText and stores it atomically, creating the folder first.
 */
#include "shell/project_link.h"

#include <algorithm>

#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"

namespace valmor::shell {
namespace {

constexpr std::string_view kSection = "[link]";

// Strips blanks, tabs and carriage returns at both ends, so CRLF lines parse like LF lines;
// all-blank text gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The value of `line` when it is "key=value" for `key` (any case).
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  // The key is compared after trimming, so " Target =x" matches "target".
  if (!files::EqualsIgnoreCase(Trimmed(line.substr(0, equals)), key)) return std::nullopt;
  return Trimmed(line.substr(equals + 1));
}

}  // namespace

std::optional<ProjectLink> ParseProjectLink(std::string_view bytes) {
  if (bytes.size() > kMaxProjectLinkSize) return std::nullopt;
  if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
  ProjectLink link;
  bool inSection = false;
  bool sawSection = false;
  // Each pass cuts one line off `bytes`; the last line needs no newline. A key that repeats in the
  // section keeps its last value, and a "[link]" section entered again after another section is
  // read on.
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    const std::string_view line = Trimmed(bytes.substr(0, end));
    bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    if (!line.empty() && line.front() == '[') {
      // Any other header ends the link section until "[link]" comes again.
      inSection = files::EqualsIgnoreCase(line, kSection);
      sawSection = sawSection || inSection;
      continue;
    }
    if (!inSection) continue;
    if (const auto target = ValueOf(line, "target")) link.target = *target;
    if (const auto description = ValueOf(line, "description")) link.description = *description;
  }
  // Trailing separators and blanks both go, in whatever order they stand.
  for (std::string previous; previous != link.target;) {
    previous = link.target;
    link.target = std::string(Trimmed(files::WithoutTrailingSeparator(link.target)));
  }
  // A target that is nothing but separators names no folder a link is for.
  const bool onlySeparators = std::all_of(link.target.begin(), link.target.end(),
                                          [](char c) { return files::IsSeparator(c); });
  // An empty target counts as only separators, since all_of holds on no characters, so a link
  // without a target is refused.
  if (!sawSection || onlySeparators) return std::nullopt;
  return link;
}

std::string ProjectLinkText(const ProjectLink& link) {
  // Writes the section and keys in this capitalization with CRLF line ends; the parser reads them
  // back in any case.
  return "[Link]\r\nTarget=" + link.target + "\r\nDescription=" + link.description + "\r\n";
}

std::optional<ProjectLink> ReadProjectLink(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  // The size is checked first so that an oversized file is never loaded; the parser checks the
  // size again on the bytes actually read.
  if (error || size > kMaxProjectLinkSize) return std::nullopt;
  const auto bytes = files::ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  return ParseProjectLink(*bytes);
}

bool WriteProjectLink(const std::filesystem::path& folder, const std::string& name,
                      const std::string& target) {
  if (!files::FolderExists(folder) && !files::CreateFolders(folder)) return false;
  // The trailing separator goes before storing, which keeps the rule of ProjectLink::target.
  const ProjectLink link{files::WithoutTrailingSeparator(target), kProjectLinkDescription};
  return files::WriteFileAtomically(folder / (name + kProjectLinkExtension), ProjectLinkText(link));
}

}  // namespace valmor::shell
