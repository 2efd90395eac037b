/*
 * Holds both bounds in storage form, with "" meaning open. First and After walk archive codes
 * through TTextDB and stop at the first code outside the range, relying on codes arriving in
 * order.
 */
#include "texts/code_range.h"

#include "foundation/active_code_structure.h"
#include "store/text_bytes.h"

namespace valmor::texts {
namespace {

// Blank-only input counts as open.
std::string StorageOrOpen(std::string_view typed) {
  if (store::TrimText(typed).empty()) return "";
  return CodeToStorage(store::TrimText(typed));
}

}  // namespace

CodeRange::CodeRange(std::string_view from, std::string_view to)
    : from_(StorageOrOpen(from)), to_(StorageOrOpen(to)) {}

std::string CodeRange::First(store::TTextDB& texts, store::TextKind kind) const {
  std::string first;
  if (from_.empty()) {
    first = texts.FirstCode(kind);
  } else if (texts.Exists(from_, kind)) {
    // The stored start is returned without right padding.
    first = std::string(store::TrimTextRight(from_));
  } else {
    first = texts.CodeAfter(from_, kind);
  }
  // The candidate may already lie past the end. Example: from "B", to "C", with the next archive
  // code "D", the result is "".
  return !first.empty() && Includes(first) ? first : "";
}

std::string CodeRange::After(store::TTextDB& texts, store::TextKind kind,
                             std::string_view code) const {
  std::string next = texts.CodeAfter(code, kind);
  return !next.empty() && Includes(next) ? next : "";
}

// Storage forms are compared as strings, and the end is inclusive.
bool CodeRange::Includes(std::string_view code) const {
  if (from_.empty() && to_.empty()) return true;
  const std::string storage = CodeToStorage(code);
  if (!from_.empty() && storage < from_) return false;
  return to_.empty() || storage <= to_;
}

}  // namespace valmor::texts
