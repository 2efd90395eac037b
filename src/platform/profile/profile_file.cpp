/*
 * Keeps an INI-style settings file as a list of lines, each with its own line ending, so lookups
 * and edits leave comments, blank lines and the file's line-ending style as they were. Files
 * starting with a UTF-8 mark stay UTF-8; others are converted from the ANSI code page when read
 * and back when written. Each WriteString or DeleteKey first rereads the file, changes one line
 * and saves the whole file. A profile made by FromText never touches disk.
 */
#include "platform/profile/profile_file.h"

#include "platform/codepage/code_pages.h"
#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"

namespace valmor {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Only blanks and tabs are trimmed; Parse has already split lines at carriage returns.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "[name]" gives name; anything else nullopt-like false.
bool SectionName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return false;
  // Text after the closing bracket is ignored, e.g. "[ Print ] ; note" gives "Print".
  name = Trim(line.substr(1, close - 1));
  return true;
}

// "key=value" gives key and value; comments and lines without "=" give false.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::string_view trimmed = Trim(line);
  // Lines starting with ';' are comments and lines starting with '[' are headers, so neither is
  // ever read as a key.
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return false;
  const auto eq = trimmed.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(trimmed.substr(0, eq));
  value = Trim(trimmed.substr(eq + 1));
  // One pair of matching quotes around the value is removed, e.g. key="a b" gives a b; a lone
  // quote character stays.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return !key.empty();
}

// Line breaks inside a value would split it into lines of their own (and
// could forge keys); they are written as blanks.
std::string SingleLine(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

// Keys containing '=' or starting with ';' or '[', and section names containing ']', would be read
// back differently by KeyValue or SectionName, so they are refused.
bool IsUsableName(std::string_view name, bool isKey) {
  name = Trim(name);
  if (name.empty() || name.find_first_of("\r\n") != std::string_view::npos) return false;
  if (isKey)
    return name.find('=') == std::string_view::npos && name.front() != ';' && name.front() != '[';
  return name.find(']') == std::string_view::npos;
}

bool IsBlankLine(std::string_view s) { return Trim(s).empty(); }

}  // namespace

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) { Reload(); }

ProfileFile ProfileFile::FromText(std::string_view bytes) {
  ProfileFile file;
  file.inMemoryOnly_ = true;
  file.Parse(bytes);
  return file;
}

void ProfileFile::Reload() {
  if (inMemoryOnly_) return;
  const auto bytes = files::ReadWholeFile(path_);
  // A missing file counts as empty and can be created; a file that exists but cannot be read marks
  // the profile unreadable, and the write methods then refuse.
  unreadable_ = !bytes && files::FindExisting(path_).has_value();
  Parse(bytes ? *bytes : std::string());
}

void ProfileFile::Parse(std::string_view bytes) {
  lines_.clear();
  // CRLF is the ending for new lines until a line break is seen, e.g. for an empty file or one
  // with a single unterminated line.
  newLine_ = "\r\n";
  utf8_ = bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark;
  if (utf8_) bytes.remove_prefix(kUtf8Mark.size());
  bool endingSeen = false;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto brk = bytes.find_first_of("\r\n", pos);
    Line line;
    const std::string_view raw =
        bytes.substr(pos, brk == std::string_view::npos ? std::string_view::npos : brk - pos);
    // Without the UTF-8 mark, each line is converted from the ANSI code page to UTF-8, and ToBytes
    // converts it back.
    line.text = utf8_ ? std::string(raw) : codepage::AnsiToUtf8(raw);
    if (brk == std::string_view::npos) {
      pos = bytes.size();
    } else if (bytes[brk] == '\r' && brk + 1 < bytes.size() && bytes[brk + 1] == '\n') {
      line.ending = "\r\n";
      pos = brk + 2;
    } else {
      line.ending = std::string(1, bytes[brk]);
      pos = brk + 1;
    }
    // The first ending found becomes the ending used for new lines.
    if (!endingSeen && !line.ending.empty()) {
      newLine_ = line.ending;
      endingSeen = true;
    }
    lines_.push_back(std::move(line));
  }
}

std::string ProfileFile::ToBytes() const {
  std::string out;
  if (utf8_) out += kUtf8Mark;
  for (const auto& line : lines_) {
    out += utf8_ ? line.text : codepage::Utf8ToAnsi(line.text);
    out += line.ending;
  }
  return out;
}

bool ProfileFile::FindSection(std::string_view section, std::size_t& first,
                              std::size_t& end) const {
  section = Trim(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    // Matching ignores case, and only the first section of that name is used; its range ends at
    // the next header or at the end of the file.
    if (!SectionName(lines_[i].text, name) || !files::EqualsIgnoreCase(name, section)) continue;
    first = i + 1;
    end = first;
    std::string_view other;
    while (end < lines_.size() && !SectionName(lines_[end].text, other)) ++end;
    return true;
  }
  return false;
}

long ProfileFile::FindKey(std::string_view section, std::string_view key) const {
  std::size_t first = 0, end = 0;
  if (!FindSection(section, first, end)) return -1;
  key = Trim(key);
  for (std::size_t i = first; i < end; ++i) {
    std::string_view k, v;
    // The first matching key in the section wins; keys above any header belong to no section and
    // are never found.
    if (KeyValue(lines_[i].text, k, v) && files::EqualsIgnoreCase(k, key)) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  const long i = FindKey(section, key);
  if (i < 0) return std::string(defaultValue);
  std::string_view k, v;
  KeyValue(lines_[i].text, k, v);
  return std::string(v);
}

bool ProfileFile::HasKey(std::string_view section, std::string_view key) const {
  return FindKey(section, key) >= 0;
}

bool ProfileFile::HasSection(std::string_view section) const {
  std::size_t first = 0, end = 0;
  return FindSection(section, first, end);
}

std::vector<std::string> ProfileFile::Sections() const {
  std::vector<std::string> names;
  for (const auto& line : lines_) {
    std::string_view name;
    if (SectionName(line.text, name)) names.emplace_back(name);
  }
  return names;
}

std::vector<std::string> ProfileFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  std::size_t first = 0, end = 0;
  if (!FindSection(section, first, end)) return keys;
  for (std::size_t i = first; i < end; ++i) {
    std::string_view k, v;
    if (KeyValue(lines_[i].text, k, v)) keys.emplace_back(k);
  }
  return keys;
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  if (!IsUsableName(section, false) || !IsUsableName(key, true)) return false;
  Reload();  // keep what another program wrote meanwhile
  // An unreadable file is left as it is rather than overwritten with what could not be read.
  if (unreadable_) return false;
  section = Trim(section);
  key = Trim(key);
  const std::string text = SingleLine(value);

  if (const long i = FindKey(section, key); i >= 0) {
    std::string_view k, v;
    KeyValue(lines_[i].text, k, v);
    // The key keeps its stored spelling, and the value is rewritten without its quotes or
    // surrounding blanks.
    lines_[i].text = std::string(k) + "=" + text;
    return Save();
  }
  const Line newLine{std::string(key) + "=" + text, newLine_};
  std::size_t first = 0, end = 0;
  if (FindSection(section, first, end)) {
    std::size_t at = end;
    while (at > first && IsBlankLine(lines_[at - 1].text)) --at;
    // A line without an ending, as the last line of the file can be, gets one, so the inserted
    // line does not join it.
    if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = newLine_;
    lines_.insert(lines_.begin() + static_cast<long>(at), newLine);
  } else {
    if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = newLine_;
    // An unknown section is appended at the end of the file together with its key.
    lines_.push_back({"[" + std::string(section) + "]", newLine_});
    lines_.push_back(newLine);
  }
  return Save();
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
  Reload();
  if (unreadable_) return false;
  const long i = FindKey(section, key);
  // A key that is not there counts as deleted, and nothing is written.
  if (i < 0) return true;
  lines_.erase(lines_.begin() + i);
  return Save();
}

bool ProfileFile::Save() {
  if (inMemoryOnly_) return true;
  // Parent folders are created only when createFolders_ is set; WriteFileAtomically then writes
  // the whole file.
  if (createFolders_ && path_.has_parent_path()) files::CreateFolders(path_.parent_path());
  return files::WriteFileAtomically(path_, ToBytes());
}

}  // namespace valmor
