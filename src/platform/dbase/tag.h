#pragma once
// One index order of a table, kept in memory and written to its ".ntx" file
// when the table is flushed or closed.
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
  uint16_t version_ = 0;
  bool dirty_ = false;
  OrderedIndex entries_;
};

}  // namespace valmor::dbase
