/*
 * Writes and reads the text of a group file: the header line "CGP1", then one tag name per line,
 * each line ended by CR LF.
 */
#include "platform/dbase/group_file.h"

namespace valmor::dbase {

std::string GroupFileBytes(const std::vector<std::string>& tagNames) {
  std::string out = "CGP1\r\n";
  for (const auto& name : tagNames) out += name + "\r\n";
  return out;
}

std::optional<std::vector<std::string>> ParseGroupFile(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string line(bytes.substr(start, end - start));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  if (lines.empty() || lines[0] != "CGP1") return std::nullopt;
  std::vector<std::string> names;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& name = lines[i];
    if (name.empty()) continue;
    // One bad name (over 10 characters, or holding a slash, backslash or dot) rejects the whole
    // file instead of skipping that line.
    if (name.size() > 10 || name.find_first_of("/\\.") != std::string::npos) return std::nullopt;
    names.push_back(name);
  }
  return names;
}

}  // namespace valmor::dbase
