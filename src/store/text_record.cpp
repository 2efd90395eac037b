/*
 * Builds the placeholder text for a code found in no archive, and the archive names that messages
 * show.
 */
#include "store/text_record.h"

namespace valmor::store {

TText EmptyText(std::string code) {
  TText text;
  text.code = std::move(code);
  // The four short and long texts read "---"; units and full texts stay empty, the price is 0 and
  // recordNumber keeps kAppendRecord.
  text.shortGerman = text.shortItalian = text.longGerman = text.longItalian = "---";
  return text;
}

TextPair TextKindName(TextKind kind) {
  switch (kind) {
    case TextKind::kStandard:
      return {"Standardtexte", "testi standard"};
    case TextKind::kStandardSecond:
      return {"anderen Standardtexte", "testi standard secondi"};
    case TextKind::kSpecial:
      return {"Sonderpositionen", "posizioni speciali"};
    case TextKind::kSpecialSecond:
      return {"anderen Sonderpositionen", "posizioni speciali secondi"};
    case TextKind::kProject:
      return {"Projekttexte", "testi progetto"};
    case TextKind::kProjectSecond:
      return {"anderen Projekttexte", "testi progetto secondi"};
    case TextKind::kNone:
      break;
  }
  // kNone, and any value outside the enumerators, gives an empty pair.
  return {};
}

}  // namespace valmor::store
