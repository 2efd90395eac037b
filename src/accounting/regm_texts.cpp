/*
 * Reads what the list editor shows of a code. RegmCodeTextsOf reads it at once, RegmCodeTexts::Of
 * keeps the first read for each storage code, and RegmDialogueUnit picks the unit in the dialogue
 * language.
 */
#include "accounting/regm_texts.h"

#include "accounting/entry_page.h"
#include "foundation/active_code_structure.h"

namespace valmor::accounting {

RegmCodeShown RegmCodeTextsOf(RegmContext& context, const std::string& storageCode) {
  RegmCodeShown shown;
  shown.displayCode = CodeToDisplay(storageCode);
  BookContext book = context.Book();
  store::TextKind kind = store::TextKind::kNone;
  CodeTexts(book, storageCode, shown.unit, shown.text, kind);
  // The short text is what follows the first "\r\n": "Walls\r\nPlaster 2 cm" gives "Plaster 2 cm",
  // and a text without a break is its own short text.
  const size_t lineBreak = shown.text.find("\r\n");
  shown.shortText = lineBreak == std::string::npos ? shown.text : shown.text.substr(lineBreak + 2);
  shown.kind = static_cast<int>(kind);
  return shown;
}

std::string RegmDialogueUnit(RegmContext& context, const std::string& storageCode) {
  const Language language = Languages().uiLanguage;
  store::TextKind kind = store::TextKind::kNone;
  const auto shown = context.texts.ReadShown(storageCode, language, kind);
  if (!shown) return {};
  return language == Language::German ? shown->unitGerman : shown->unitItalian;
}

const RegmCodeShown& RegmCodeTexts::Of(const std::string& storageCode) {
  auto found = shown_.find(storageCode);
  if (found == shown_.end())
    found = shown_.emplace(storageCode, RegmCodeTextsOf(context_, storageCode)).first;
  return found->second;
}

}  // namespace valmor::accounting
