#pragma once
// TText: one item text of a text archive (catalogue of standard texts, of
// special positions, or the project texts) as the program uses it. Texts are
// UTF-8 with CR LF line breaks; the byte forms of the two table layouts are
// in text_bytes.h.
#include <string>

#include "foundation/bilingual.h"

namespace valmor::store {

// Archive kinds. Kinds 1, 3 and 5 are the "second" archives: of a source
// project being imported from, or the target of a lire-to-euro copy.
enum class TextKind : int {
  kStandard = 0,
  kStandardSecond = 1,
  kSpecial = 2,
  kSpecialSecond = 3,
  kProject = 4,
  kProjectSecond = 5,
  kNone = 6,  // "not found"
};
inline constexpr int kTextKindCount = 6;

// Old-layout standard archives keep German and Italian in two tables; the
// Italian one has a slot of its own. Every other archive has only kMain.
enum class TextTable { kMain, kItalian };

// Record numbers with a meaning of their own when writing.
inline constexpr long kAppendRecord = -1;  // append a new record
inline constexpr long kFindOrAppend = -2;  // find by code; append only when absent

struct TText {
  std::string code;
  std::string unitGerman;
  std::string unitItalian;
  std::string shortGerman;  // first line of the full text
  std::string shortItalian;
  std::string longGerman;  // full text, without its first line under the heading flag
  std::string longItalian;
  std::string fullGerman;  // the whole text
  std::string fullItalian;
  double price = 0;
  bool headingItalian = false;  // the first line is a heading the long text leaves out
  bool headingGerman = false;
  // Old-layout archive of kinds 2 to 5 whose code's first two characters
  // read as a number below 97.
  bool lowCode = false;
  bool euro = false;
  long recordNumber = kAppendRecord;
  long italianRecordNumber = kAppendRecord;
};

// The item text of kind 6: the code, "---" texts, price 0.
TText EmptyText(std::string code);

// The archive's name in messages ("Standardtexte" / "testi standard", ...).
TextPair TextKindName(TextKind kind);

}  // namespace valmor::store
