#pragma once
// What the list editor shows of a code, read once per code: its display
// form, unit, short text, the heading's short text with it (as the book
// editor shows texts), and the archive holding it.
#include <string>
#include <unordered_map>

#include "accounting/regm_context.h"

namespace valmor::accounting {

struct RegmCodeShown {
  std::string displayCode;
  std::string unit;       // text language
  std::string shortText;  // the position's own short text
  std::string text;       // the heading's short text, a line break, the short text
  int kind = static_cast<int>(store::TextKind::kNone);
};

class RegmCodeTexts {
 public:
  explicit RegmCodeTexts(RegmContext& context) : context_(context) {}
  const RegmCodeShown& Of(const std::string& storageCode);
  // The codes read so far; they keep their places in memory when moved.
  std::unordered_map<std::string, RegmCodeShown> Take() { return std::move(shown_); }

 private:
  RegmContext& context_;
  std::unordered_map<std::string, RegmCodeShown> shown_;
};

// The unit of a code in the dialogue language (the entry page shows it so).
std::string RegmDialogueUnit(RegmContext& context, const std::string& storageCode);

// The texts of one code, read now.
RegmCodeShown RegmCodeTextsOf(RegmContext& context, const std::string& storageCode);

}  // namespace valmor::accounting
