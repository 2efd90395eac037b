#pragma once
// A range of codes in one archive, as the searches and the group import
// walk it: from the first code at or after the start to the last code not
// after the end, both given as typed. An empty start or end leaves that side
// open, so codes that begin with blanks (structures without zero fill) are
// part of an unbounded range too.
#include <string>
#include <string_view>

#include "store/text_db.h"

namespace valmor::texts {

class CodeRange {
 public:
  CodeRange(std::string_view from, std::string_view to);
  // The first code of the range in the archive, or "" when there is none.
  std::string First(store::TTextDB& texts, store::TextKind kind) const;
  // The code after `code` within the range, or "".
  std::string After(store::TTextDB& texts, store::TextKind kind, std::string_view code) const;
  bool Includes(std::string_view code) const;

 private:
  std::string from_;  // storage form, "" when open
  std::string to_;    // storage form, "" when open
};

}  // namespace valmor::texts
