#pragma once
// The plain-text clipboard format of calculation lines, and the reading of
// text pasted from elsewhere (rows copied from a spreadsheet).
//
// Written: the list's column captions in the dialogue language separated by
// a tab ("Berechnungen\tMenge" or "Calcoli\tQuantità"), a blank line, then
// every line followed by a tab and a line break.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bilingual.h"

namespace valmor::estimate {

std::string CalculationClipboardText(const std::vector<std::string>& lines, Language language);

struct PastedLines {
  std::vector<std::string> lines;
  // One message per spreadsheet cell that was left out, in the dialogue
  // language given.
  std::vector<std::string> messages;
};

// Reads clipboard text as calculation lines. Text beginning with the German
// or the Italian caption line is this program's own format: everything after
// the first blank line, of each line the part before its first tab. Other
// text is spreadsheet rows: the first cell reading as a non-zero number
// starts "=" + cell, further such cells append "*" + cell, other non-empty
// cells after it are left out with a message; a row without a number becomes
// a text line holding its last non-empty cell, cut to the longest line that
// can be typed.
PastedLines ParseCalculationClipboard(std::string_view text, Language language);

// The message for a spreadsheet cell that is not a factor.
std::string WrongFactorMessage(std::string_view cell, Language language);

}  // namespace valmor::estimate
