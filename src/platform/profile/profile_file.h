#pragma once
// Profile (INI) files in the syntax of Windows profile files: "[section]"
// lines, "key=value" lines, everything else kept as it stands.
//
// - Sections and keys are compared case-insensitively; the first occurrence of
//   a duplicate section or key wins. Keys and values are trimmed; a value in
//   matching double or single quotes is read without them.
// - The file is Windows-1252 on disk and UTF-8 inside (a file that starts with
//   a UTF-8 byte-order mark is kept in UTF-8).
// - Writing a key rewrites only that key's line; a new key goes after the last
//   key of its section, a new section at the end. Comments, blank lines,
//   foreign sections and keys and each line's own line end (CR LF or LF) are
//   kept. New files use CR LF.
// - Every write re-reads the file first, so keys written meanwhile by another
//   program survive, and replaces it atomically (temporary name + rename).
// - Malformed lines (no "=", a "[" without "]", binary bytes) never stop the
//   reader: they are kept verbatim and hold no key.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace valmor {

class ProfileFile {
 public:
  // Reads `path` (found case-insensitively; a missing or unreadable file reads
  // as empty). Writes go to the file found, or to `path` when none exists.
  explicit ProfileFile(std::filesystem::path path);

  // Parses profile text held in memory (no file behind it: writes only change
  // the memory copy and report success).
  static ProfileFile FromText(std::string_view bytes);

  const std::filesystem::path& Path() const { return path_; }

  // The value of `key` in `section`, or `defaultValue` when the key is absent.
  // A key present with an empty value reads as "".
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;

  // Section names in file order, and the keys of one section in file order.
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // Sets `key` in `section`, creating either when missing, and writes the
  // file. Returns false when the file could not be written, when it exists
  // but cannot be read (it is then left alone), or for a section or key name
  // that a profile line cannot hold. Line breaks in `value` become blanks.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Removes `key` from `section` and writes the file.
  bool DeleteKey(std::string_view section, std::string_view key);

  // Re-reads the file from disk.
  void Reload();

  // When set, a write creates the file's missing parent folders first.
  void SetCreateFoldersOnWrite(bool create) { createFolders_ = create; }

  // The file's content as it would be written (on-disk encoding and line ends).
  std::string ToBytes() const;

 private:
  ProfileFile() = default;
  struct Line {
    std::string text;    // UTF-8, without line end
    std::string ending;  // "\r\n", "\n", "\r" or "" (last line without one)
  };
  void Parse(std::string_view bytes);
  bool Save();
  // Index range [first, end) of the lines of `section` after its header, or
  // false when the section is absent.
  bool FindSection(std::string_view section, std::size_t& first, std::size_t& end) const;
  // Index of the line holding `key` in `section`, or -1.
  long FindKey(std::string_view section, std::string_view key) const;

  std::filesystem::path path_;
  bool inMemoryOnly_ = false;
  bool createFolders_ = false;
  bool unreadable_ = false;  // the file exists but cannot be read: never overwrite it
  bool utf8_ = false;
  std::string newLine_ = "\r\n";
  std::vector<Line> lines_;
};

}  // namespace valmor
