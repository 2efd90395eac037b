#pragma once
// The short texts and units of a code in both languages as the accounting
// printouts write them, read from the archive that holds the code ("---"
// when none does).
#include <string>

#include "foundation/bilingual.h"

namespace valmor::store {
class TTextDB;
}

namespace valmor {

struct ShortTexts {
  std::string german = "---", italian = "---";
  std::string unitGerman, unitItalian;
  bool ownOrSpecial = false;  // project texts or special positions
  const std::string& Text(Language l) const { return l == Language::German ? german : italian; }
  const std::string& Unit(Language l) const {
    return l == Language::German ? unitGerman : unitItalian;
  }
};

ShortTexts ReadShortTexts(store::TTextDB& texts, const std::string& code);

}  // namespace valmor
