/*
 * Builds the file names the exports suggest for their workbooks.
 */
#include "interchange/export_names.h"

namespace valmor::interchange {

std::string WithWorkbookExtension(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  const size_t dot = name.find_last_of('.');
  // A point counts only after the last slash or backslash, so "v1.2/list" gets ".xlsx" appended.
  const bool hasExtension =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string out(hasExtension ? name.substr(0, dot) : name);
  out += ".xlsx";
  return out;
}

std::string ProjectWorkbookName(std::string_view projectCode, std::string_view caption,
                                std::string_view suffix) {
  std::string name;
  name.append(projectCode).append("_").append(caption);
  for (char& c : name) {
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  // The suffix is appended after the replacement, so its characters stay as given.
  name.append(suffix);
  return name;
}

}  // namespace valmor::interchange
