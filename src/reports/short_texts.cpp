/*
 * Finds the archive holding `code`, reads its record there and copies both languages' short texts
 * and units; without an archive or a record, the defaults stay.
 */
#include "reports/short_texts.h"

#include "store/text_db.h"

namespace valmor {

ShortTexts ReadShortTexts(store::TTextDB& texts, const std::string& code) {
  ShortTexts out;
  const store::TextKind kind = texts.ArchiveOf(code);
  if (kind == store::TextKind::kNone) return out;
  const auto text = texts.Read(code, kind);
  if (!text) return out;
  out.german = text->shortGerman;
  out.italian = text->shortItalian;
  out.unitGerman = text->unitGerman;
  out.unitItalian = text->unitItalian;
  out.ownOrSpecial = kind == store::TextKind::kProject || kind == store::TextKind::kSpecial;
  return out;
}

}  // namespace valmor
