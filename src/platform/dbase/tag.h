#pragma once
// One index order of a table, kept in memory and written in place into its
// ".ntx" file: at once by each change while other programs hold the table
// open, else when the table is flushed or closed.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/dbase/key_expression.h"
#include "platform/dbase/ordered_index.h"

namespace valmor::dbase {

// A tag to build: its name, key expression and filter (".NOT. DELETED()" or
// empty); always ascending with equal keys allowed.
struct TagSpec {
  std::string name;
  std::string expression;
  std::string filter;
};

class Tag {
 public:
  Tag() = default;
  ~Tag();
  Tag(const Tag&) = delete;
  Tag& operator=(const Tag&) = delete;
  const std::string& Name() const { return name_; }
  const std::string& Expression() const { return key_.text; }
  const std::string& Filter() const { return filter_; }
  const std::filesystem::path& Path() const { return path_; }
  int KeyLength() const { return key_.length; }
  bool ExcludesDeleted() const { return excludeDeleted_; }
  size_t EntryCount() const { return entries_.Size(); }

 private:
  friend class Table;
  std::string name_;
  std::string filter_;
  std::filesystem::path path_;
  KeyExpression key_;
  bool excludeDeleted_ = true;
  uint16_t version_ = 0;  // the file's update counter as last read or written
  bool dirty_ = false;
  OrderedIndex entries_;
  // Header flags of a file this tag was read from, kept when it is written
  // back (signature 0: the tag was built here).
  uint16_t signature_ = 0;
  bool unique_ = false;
  uint32_t keyDecimals_ = 0;
  // The index file, open while the tag is, and its size when this table last
  // read or wrote it (-1: not yet, or the tag was built anew here).
  int fd_ = -1;
  int64_t seenSize_ = -1;
  bool unsynced_ = false;  // written since the last fsync
  // The entries this table erased ('-') or inserted ('+') since it last read
  // or wrote the file, each as that byte and the entry: replayed onto the
  // file's entries when another program changed the file meanwhile.
  std::string journal_;
};

}  // namespace valmor::dbase
