/*
 * Converts between stored Windows-style paths and local ones, and finds the user's home, temporary
 * and documents folders. In a stored path a drive prefix is mapped to the home folder and
 * backslashes become slashes. Folders are returned with a trailing separator, which
 * DocumentsFromUserDirs relies on when it appends to the home folder.
 */
#include "platform/files/local_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace valmor::files {

namespace {

// A letter followed by ':' at the start, as in "d:" or "D:\".
bool StartsWithDrive(std::string_view p) {
  return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// XDG_DOCUMENTS_DIR from ~/.config/user-dirs.dirs ("$HOME/Documents").
std::string DocumentsFromUserDirs(const std::string& home) {
  std::string config = FromEnvironment("XDG_CONFIG_HOME");
  // home always ends with '/', so this gives for example "/home/u/.config".
  if (config.empty()) config = home + ".config";
  std::ifstream in(WithTrailingSeparator(config) + "user-dirs.dirs");
  std::string line;
  // A missing file yields no lines. The first line that starts exactly with the key and gives an
  // absolute value wins; for example, XDG_DOCUMENTS_DIR="$HOME/Docs" with home "/home/u/" becomes
  // "/home/u/Docs".
  while (std::getline(in, line)) {
    const std::string key = "XDG_DOCUMENTS_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (value.rfind("$HOME/", 0) == 0) value = home + value.substr(6);
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

}  // namespace

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string LocalPath(std::string_view stored, std::string_view homeFolder) {
  std::string out;
  // Example: "d:\data\proj\" with home "/home/u/" gives "/home/u" followed by "/data/proj/". For
  // "c:x" a '/' is put between the two, giving "/home/u/x".
  if (StartsWithDrive(stored)) {
    out = WithoutTrailingSeparator(homeFolder);
    stored.remove_prefix(2);
    if (stored.empty() || !IsSeparator(stored.front())) out += '/';
  }
  for (char c : stored) out += c == '\\' ? '/' : c;
  return out;
}

std::string WithTrailingSeparator(std::string_view path) {
  std::string out(path);
  if (!out.empty() && !IsSeparator(out.back())) out += '/';
  return out;
}

std::string WithoutTrailingSeparator(std::string_view path) {
  std::string out(path);
  while (out.size() > 1 && IsSeparator(out.back())) out.pop_back();
  return out;
}

std::string JoinStoredPath(std::string_view folder, std::string_view name) {
  // A drive or any backslash marks a Windows-style folder; for example, "d:\proj" and "a.dbf" give
  // "d:\proj\a.dbf". An empty folder gives the name alone.
  const bool windowsStyle = StartsWithDrive(folder) || folder.find('\\') != std::string_view::npos;
  std::string out(folder);
  if (!out.empty() && !IsSeparator(out.back())) out += windowsStyle ? '\\' : '/';
  out += name;
  return out;
}

bool HasFolderPart(std::string_view path) {
  return path.find_first_of("\\/:") != std::string_view::npos;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string HomeFolder() {
  std::string home = FromEnvironment("HOME");
  if (home.empty()) {
    // Without HOME, the home folder from the password entry is used, and "/" when that is missing
    // too.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (home.empty()) home = "/";
  return WithTrailingSeparator(home);
}

std::string TempFolder() {
  std::string temp = FromEnvironment("TMPDIR");
  if (temp.empty()) temp = "/tmp";
  return WithTrailingSeparator(temp);
}

std::string UserDocumentsFolder() {
  const std::string home = HomeFolder();
  std::string documents = FromEnvironment("XDG_DOCUMENTS_DIR");
  if (documents.empty()) documents = DocumentsFromUserDirs(home);
  // This is used when neither source gives a folder, giving for example "/home/u/Documents/".
  if (documents.empty()) documents = home + "Documents";
  return WithTrailingSeparator(documents);
}

}  // namespace valmor::files
